/*
 * Turns the 32-bit colour values of the settings and cell tints into QColors. System colours are
 * looked up in the application palette on every call, so they follow whatever palette is in force
 * at that moment.
 */
#include "colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace tovo {

namespace {

// Maps the low byte of a system colour value to a palette role. Several indices share a role, and
// any index not listed, including 0, falls to the window colour.
QColor systemColor(int index)
{
    const QPalette p = QGuiApplication::palette();
    switch (index) {
    case 1:  // desktop
    case 12:  // application workspace
    case 15:  // button face
        return p.color(QPalette::Button);
    case 2:
    case 13:
    case 29:
        return p.color(QPalette::Highlight);
    case 5:
        return p.color(QPalette::Base);
    case 7:
    case 8:
    case 18:
        return p.color(QPalette::Text);
    case 9:
    case 14:
        return p.color(QPalette::HighlightedText);
    case 16:
        return p.color(QPalette::Mid);
    case 17:
    case 19:
        return p.color(QPalette::PlaceholderText);
    case 20:
        return p.color(QPalette::Light);
    case 21:
        return p.color(QPalette::Shadow);
    case 22:
        return p.color(QPalette::Midlight);
    case 23:
        return p.color(QPalette::ToolTipText);
    case 24:
        return p.color(QPalette::ToolTipBase);
    case 26:
        return p.color(QPalette::Link);
    default:
        return p.color(QPalette::Window);
    }
}

}  // namespace

QColor toQColor(quint32 value)
{
    // This test comes before the range test below, since every system colour value is also above
    // 0x1FFFFFFF.
    if ((value & 0xFF000000u) == 0xFF000000u)
        return systemColor(static_cast<int>(value & 0xFFu));
    if (value >= 0x1FFFFFFFu)  // none or default
        return {};
    // The low byte is red, then green, then blue: 0x00336699 gives red 0x99, green 0x66 and blue
    // 0x33. A high byte from 0x01 to 0x1F is dropped.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

QColor tintColor(CellTint tint)
{
    switch (tint) {
    case CellTint::Blue:
        return Qt::blue;
    case CellTint::Red:
        return Qt::red;
    case CellTint::Green:
        return DarkGreen;
    case CellTint::Maroon:
        return Maroon;
    case CellTint::Silver:
        return Silver;
    case CellTint::Default:
        break;
    }
    // Default, and any value outside the enumerators, gives an invalid QColor.
    return {};
}

}  // namespace tovo
