#pragma once

#include <QToolBar>

class QAction;

namespace tovo {

// The tool bar over the tab row: one image button for every command, in
// groups split by grooves. Each action carries its hint as its text too, so
// that a screen reader names the button.
class ToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit ToolBar(QWidget *parent = nullptr);

    // The action of a button by its object name; null for an unknown name.
    QAction *action(const QString &name) const;
};

}  // namespace tovo
