#pragma once

#include <options.h>

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QSpinBox;

namespace tovo {

// The options page: every control edits the one options object directly.
class OptionsPage : public QWidget {
    Q_OBJECT

public:
    OptionsPage(Options &options, QWidget *parent = nullptr);

    // Shows the options object's values in the controls.
    void refresh();
    // While attempts are recorded the mode cannot change.
    void setModeLocked(bool locked);

Q_SIGNALS:
    // The cube kind, the scramble length or a POP/DNF edit changed: the
    // scramble is drawn again.
    void cubeChanged();

private:
    Options &m_options;
    QComboBox *m_cbCube = nullptr;
    QSpinBox *m_edRound = nullptr;
    QButtonGroup *m_rgMode = nullptr;
    QWidget *m_rgModeBox = nullptr;
};

}  // namespace tovo
