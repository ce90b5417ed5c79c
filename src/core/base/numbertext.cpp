/*
 * Reads signed 32-bit integers from text. The public parsers take off a sign and any hexadecimal
 * prefix, then hand the rest to parseDigits, which checks each digit against the base and the
 * range.
 */
#include "base/numbertext.h"

namespace tovo {

namespace {

int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Hexadecimal digits give a 32-bit pattern; decimal ones must fit the
// signed range.
std::optional<qint32> parseDigits(QStringView digits, bool negative, bool hex)
{
    if (digits.isEmpty())
        return std::nullopt;
    // A minus widens the decimal limit by one, so "-2147483648" fits while "2147483648" does not.
    const quint64 limit = hex ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    const int base = hex ? 16 : 10;
    quint64 magnitude = 0;
    for (const QChar c : digits) {
        const int digit = digitValue(c);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        magnitude = magnitude * static_cast<quint64>(base) + static_cast<quint64>(digit);
        // The check after every digit keeps magnitude at most limit * 16 + 15, so the 64-bit sum
        // cannot overflow.
        if (magnitude > limit)
            return std::nullopt;
    }
    // Negation wraps in unsigned arithmetic: "-$1" gives 0xFFFFFFFF, which is -1.
    const auto pattern = static_cast<quint32>(negative ? 0u - magnitude : magnitude);
    return static_cast<qint32>(pattern);
}

// Takes the sign off the front of `text`; true when it was a minus.
bool takeSign(QStringView &text)
{
    if (!text.startsWith(u'+') && !text.startsWith(u'-'))
        return false;
    const bool negative = text.front() == u'-';
    text = text.sliced(1);
    return negative;
}

}  // namespace

std::optional<qint32> parseDecimal(QStringView text)
{
    const bool negative = takeSign(text);
    return parseDigits(text, negative, false);
}

std::optional<qint32> parseInteger(QStringView text)
{
    const bool negative = takeSign(text);
    // The sign comes before the "$", as in "-$FF".
    if (text.startsWith(u'$'))
        return parseDigits(text.sliced(1), negative, true);
    return parseDigits(text, negative, false);
}

std::optional<qint32> parseSettingInteger(QStringView text)
{
    // No sign is taken before "0x"; "0x" alone goes to parseInteger, which rejects the "x".
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        return parseDigits(text.sliced(2), false, true);
    return parseInteger(text);
}

}  // namespace tovo
