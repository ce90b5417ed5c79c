#pragma once

#include <QWidget>

class QLabel;

namespace tovo {

// The strip across the top of a page: a gradient behind a bold title in
// raised letters.
class TitleStrip : public QWidget {
    Q_OBJECT

public:
    TitleStrip(const QString &labelName, const QString &text, QWidget *parent = nullptr);
    QLabel *label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
};

}  // namespace tovo
