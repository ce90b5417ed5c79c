#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace tovo {

// Whole numbers as the program reads them from its files: an optional sign,
// then digits, nothing before or after. Nothing for any other text, or for a
// value beyond 32 bits.

// Decimal digits; the value must fit a signed 32-bit integer.
std::optional<qint32> parseDecimal(QStringView text);

// Decimal, or "$" and hexadecimal digits, which give a 32-bit pattern
// ("$FFFFFFFF" is -1).
std::optional<qint32> parseInteger(QStringView text);

// An integer setting: as parseInteger, and also hexadecimal after "0x" or
// "0X" when the text is longer than those two characters.
std::optional<qint32> parseSettingInteger(QStringView text);

}  // namespace tovo
