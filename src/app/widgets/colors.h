#pragma once

#include <session/resultgrid.h>

#include <QColor>

namespace tovo {

// A colour value of the settings (0x00BBGGRR, or a system colour with the
// high byte 0xFF) as a QColor; system colours come from the palette.
QColor toQColor(quint32 value);

QColor tintColor(CellTint tint);

// Colours the window uses by name.
inline const QColor Silver{0xC0, 0xC0, 0xC0};
inline const QColor Maroon{0x80, 0x00, 0x00};
inline const QColor Navy{0x00, 0x00, 0x80};
inline const QColor DarkGreen{0x00, 0x80, 0x00};
inline const QColor LightYellow{0xFF, 0xFF, 0xE1};
inline const QColor Cream{0xFF, 0xFB, 0xF0};
inline const QColor PaleYellow{0xFF, 0xFF, 0x98};  // fixed cells of the grid
inline const QColor LabelBlue{0x00, 0x00, 0xD9};   // 14221312 as 0x00BBGGRR

}  // namespace tovo
