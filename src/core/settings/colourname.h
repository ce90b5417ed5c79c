#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace tovo {

// Colours are 0x00BBGGRR for an RGB colour (red in the low byte),
// 0xFF0000nn for system colour nn, or one of the two special values.
inline constexpr quint32 ColourNone = 0x1FFFFFFF;
inline constexpr quint32 ColourDefault = 0x20000000;

// The settings file's text of a colour: its name when it has one,
// otherwise "$" and eight upper-case hexadecimal digits.
QString colourText(quint32 colour);

// A colour from the settings file: a colour name in any case, or a whole
// number in decimal or in "$" hexadecimal; nothing for any other text.
std::optional<quint32> parseColour(QStringView text);

}  // namespace tovo
