/*
 * Draws a cube state as a flat net in a box of 4x3 face squares. Each face is a dark square
 * holding n x n stickers, each coloured by its face value. setCube stores the state, sets the
 * accessible description from the U face and schedules a repaint. With no cube set, nothing is
 * painted. The widget prefers a height three quarters of its width, capped at 240.
 */
#include "scrambleimage.h"
#include "widgets/objectnames.h"

#include <QPainter>

#include <array>

namespace tovo {

namespace {

using cube::Face;

// Sticker colours by face: white U, red R, green F, yellow D, orange L, blue B.
const std::array<QColor, 6> StickerColours{QColor(0xFF, 0xFF, 0xFF), QColor(0xD0, 0x10, 0x10),
                                           QColor(0x10, 0xA0, 0x30), QColor(0xFF, 0xE0, 0x00),
                                           QColor(0xFF, 0x80, 0x00), QColor(0x10, 0x40, 0xD0)};

// Each face's place in the net, in face widths.
struct Place {
    Face face;
    int column, row;
};
// Positions are in face widths: U at (1, 0), L F R B across row 1, and D at (1, 2), which fills a
// 4x3 box.
constexpr std::array<Place, 6> Net{{{cube::U, 1, 0}, {cube::L, 0, 1}, {cube::F, 1, 1},
                                    {cube::R, 2, 1}, {cube::B, 3, 1}, {cube::D, 1, 2}}};

}  // namespace

ScrambleImage::ScrambleImage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QLatin1String(objectNames::ScrambleImage));
    setAccessibleName(QStringLiteral("打乱图"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ScrambleImage::setCube(std::optional<cube::CubeState> cube)
{
    m_cube = std::move(cube);
    // Screen readers are given a description of the U face only; with no cube the description is
    // cleared.
    setAccessibleDescription(m_cube ? cube::describeFace(*m_cube, cube::U) : QString());
    update();
}

QSize ScrambleImage::sizeHint() const { return {160, 120}; }
QSize ScrambleImage::minimumSizeHint() const { return {64, 48}; }
// For example, width 200 gives height 150, and width 400 gives 300, which is capped to 240.
int ScrambleImage::heightForWidth(int width) const { return std::min(width * 3 / 4, 240); }

void ScrambleImage::paintEvent(QPaintEvent *)
{
    if (!m_cube)
        return;
    const int n = m_cube->size();
    // The largest net of 4 x 3 faces that fits, centred.
    const double face = std::min(width() / 4.0, height() / 3.0);
    const double sticker = face / n;
    const double left = (width() - 4 * face) / 2;
    const double top = (height() - 3 * face) / 2;
    // The gap is a twelfth of a sticker and at least 1 pixel; a 3x3 face of 40 pixels has stickers
    // of 13.33 and a gap of about 1.11.
    const double gap = std::max(1.0, sticker / 12);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Place &place : Net) {
        const double x0 = left + place.column * face;
        const double y0 = top + place.row * face;
        painter.setBrush(QColor(0x20, 0x20, 0x20));
        // The dark square is inset by half a gap and shows through as the border around the
        // stickers.
        painter.drawRect(QRectF(x0, y0, face, face).adjusted(gap / 2, gap / 2, -gap / 2, -gap / 2));
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                // The sticker's face value indexes StickerColours, so that array's U R F D L B
                // order is what maps a value to a colour.
                painter.setBrush(StickerColours[static_cast<std::size_t>(m_cube->at(place.face, r, c))]);
                // Each sticker is inset by a full gap on every side, which leaves two gaps of dark
                // between neighbours.
                painter.drawRect(QRectF(x0 + c * sticker, y0 + r * sticker, sticker, sticker)
                                     .adjusted(gap, gap, -gap, -gap));
            }
        }
    }
}

}  // namespace tovo
