#pragma once

#include <puzzles/cubestate.h>

#include <QWidget>

#include <optional>

namespace tovo {

// The scrambled cube as a flat net: U above, L F R B in a row, D below, in
// the standard colours. It draws a state of the core's cube model, scaled to
// its own size with the net's 4:3 shape kept.
class ScrambleImage : public QWidget {
    Q_OBJECT

public:
    explicit ScrambleImage(QWidget *parent = nullptr);

    // The cube to draw; nothing clears the picture.
    void setCube(std::optional<cube::CubeState> cube);
    const std::optional<cube::CubeState> &cube() const { return m_cube; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<cube::CubeState> m_cube;
};

}  // namespace tovo
