#pragma once

#include <QLabel>

namespace tovo {

// A digit label of the big clock. Glyphs this large are drawn from outlines
// on every paint; the label keeps each text it has shown as a picture, so the
// running clock costs a copy per tick instead of a rasterisation.
class ClockDigitLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClockDigitLabel(QWidget *parent = nullptr);
    explicit ClockDigitLabel(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace tovo
