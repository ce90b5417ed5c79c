/*
 * Turns a version string into captions and works out layout numbers for the clock: panel widths
 * from measured text widths, and a clock font size scaled by the change in height. The functions
 * keep no state. Rounding uses roundHalfEven, and the font size always ends inside
 * Options::FontSizeRange.
 */
#include "view/windowrules.h"

#include "session/resultvalue.h"
#include "settings/options.h"

#include <algorithm>

namespace tovo {

QString windowCaption(const QString &version)
{
    return QStringLiteral("拓沃魔方计时器 By Mirun ") + version + QStringLiteral(" 预览版 Build 20090303");
}

QString aboutCaption(const QString &version)
{
    return QStringLiteral("拓沃魔方计时器 ") + version + QStringLiteral("  作者：拓拓沃沃");
}

QString applicationTitle(const QString &version)
{
    return QStringLiteral("拓沃计时器") + shortVersion(version);
}

QString shortVersion(const QString &version)
{
    const qsizetype dot = version.indexOf(QLatin1Char('.'), 2);
    return dot < 0 ? QString() : version.left(dot);
}

int clockPanelWidth(int pageWidth, int minutesWidth, bool minutesShown, int secondsWidth,
                    int tenthsWidth, int hundredthsWidth)
{
    const int sum = pageWidth + hundredthsWidth + tenthsWidth + secondsWidth
                    + (minutesShown ? minutesWidth : 0);
    return sum / 2 - 2;
}

int gradePanelWidth(int pageWidth, int gradeWidth)
{
    return pageWidth - static_cast<int>(roundHalfEven(1.5 * gradeWidth));
}

int scaledClockFontSize(int fontSize, int newHeight, int previousHeight)
{
    if (previousHeight <= 0)
        return Options::FontSizeRange.clamp(fontSize);
    const double scaled = roundHalfEven(static_cast<double>(fontSize) * newHeight / previousHeight);
    // The double is clamped before the int cast, so a huge height ratio cannot overflow the
    // conversion.
    return Options::FontSizeRange.clamp(static_cast<int>(std::clamp(scaled, -1e9, 1e9)));
}

}  // namespace tovo
