/*
 * Turns result values into display text and rounds halves to even. formatResult handles the two
 * marks and zero first. It then writes digits into a fixed UTF-16 buffer: minutes and two-digit
 * seconds, or whole seconds, followed by up to three truncated millisecond digits. The buffer
 * avoids building the string from temporaries.
 */
#include "session/resultvalue.h"

#include <algorithm>
#include <cmath>

namespace tovo {

QString formatResult(ResultValue value, int decimals, bool showMinute)
{
    if (value == DnfValue)
        return QStringLiteral("DNF");
    if (value == PopValue)
        return QStringLiteral("POP");
    if (value == 0)
        return {};

    // Built in a small buffer: this runs for every cell and pane a session
    // writes, so it must stay cheap.
    char16_t text[24];
    int length = 0;
    auto putNumber = [&](quint32 number) {
        char16_t digits[10];
        int count = 0;
        do {
            digits[count++] = static_cast<char16_t>(u'0' + number % 10);
            number /= 10;
        } while (number != 0);
        while (count > 0)
            text[length++] = digits[--count];
    };

    // 83456 ms with showMinute writes "1:23", because 83456 % 60000 = 23456 gives 23 seconds; with
    // 2 decimals the millis 456 then add ".45".
    if (showMinute && value >= 60000) {
        putNumber(value / 60000);
        const quint32 seconds = value % 60000 / 1000;
        text[length++] = u':';
        text[length++] = static_cast<char16_t>(u'0' + seconds / 10);
        text[length++] = static_cast<char16_t>(u'0' + seconds % 10);
    } else {
        // Without minutes, 83456 ms writes "83"; seconds are not padded here.
        putNumber(value / 1000);
    }

    // The millisecond remainder always has three digits before it is cut.
    const quint32 millis = value % 1000;
    const char16_t fraction[3] = {static_cast<char16_t>(u'0' + millis / 100),
                                  static_cast<char16_t>(u'0' + millis / 10 % 10),
                                  static_cast<char16_t>(u'0' + millis % 10)};
    // Decimals outside 0 to 3 are clamped; 0 writes no decimal point.
    const int shown = std::clamp(decimals, 0, 3);
    if (shown > 0) {
        text[length++] = u'.';
        for (int i = 0; i < shown; ++i)
            text[length++] = fraction[i];
    }
    return QString(reinterpret_cast<const QChar *>(text), length);
}

double roundHalfEven(double x)
{
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1.0;
    // Only an exact half reaches here: 12431.5 goes up to 12432 and 12432.5 stays at 12432.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

}  // namespace tovo
