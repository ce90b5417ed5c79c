/*
 * Converts colours to and from the settings file's text through one table of named colours.
 * colourText looks a value up in the table and falls back to "$" hexadecimal. parseColour tries
 * every name, ignoring case, before it reads the text as a number, so a text that matches a name
 * is never read as a number.
 */
#include "settings/colourname.h"

#include "base/numbertext.h"

#include <array>

namespace tovo {

namespace {

struct NamedColour {
    const char16_t *name;
    quint32 value;
};

// System colour nn is 0xFF000000 plus nn, matching the 0xFF0000nn form; for example, system(5) is
// 0xFF000005.
constexpr quint32 system(quint32 index)
{
    return 0xFF000000u + index;
}

constexpr std::array<NamedColour, 52> Colours{{
    {u"clBlack", 0x000000},
    {u"clMaroon", 0x000080},
    {u"clGreen", 0x008000},
    {u"clOlive", 0x008080},
    {u"clNavy", 0x800000},
    {u"clPurple", 0x800080},
    {u"clTeal", 0x808000},
    {u"clGray", 0x808080},
    {u"clSilver", 0xC0C0C0},
    {u"clRed", 0x0000FF},
    {u"clLime", 0x00FF00},
    {u"clYellow", 0x00FFFF},
    {u"clBlue", 0xFF0000},
    {u"clFuchsia", 0xFF00FF},
    {u"clAqua", 0xFFFF00},
    {u"clWhite", 0xFFFFFF},
    {u"clMoneyGreen", 0xC0DCC0},
    {u"clSkyBlue", 0xF0CAA6},
    {u"clCream", 0xF0FBFF},
    {u"clMedGray", 0xA4A0A0},
    {u"clNone", ColourNone},
    {u"clDefault", ColourDefault},
    {u"clScrollBar", system(0)},
    {u"clBackground", system(1)},
    {u"clActiveCaption", system(2)},
    {u"clInactiveCaption", system(3)},
    {u"clMenu", system(4)},
    {u"clWindow", system(5)},
    {u"clWindowFrame", system(6)},
    {u"clMenuText", system(7)},
    {u"clWindowText", system(8)},
    {u"clCaptionText", system(9)},
    {u"clActiveBorder", system(10)},
    {u"clInactiveBorder", system(11)},
    {u"clAppWorkSpace", system(12)},
    {u"clHighlight", system(13)},
    {u"clHighlightText", system(14)},
    {u"clBtnFace", system(15)},
    {u"clBtnShadow", system(16)},
    {u"clGrayText", system(17)},
    {u"clBtnText", system(18)},
    {u"clInactiveCaptionText", system(19)},
    {u"clBtnHighlight", system(20)},
    {u"cl3DDkShadow", system(21)},
    {u"cl3DLight", system(22)},
    {u"clInfoText", system(23)},
    {u"clInfoBk", system(24)},
    {u"clHotLight", system(26)},
    {u"clGradientActiveCaption", system(27)},
    {u"clGradientInactiveCaption", system(28)},
    {u"clMenuHighlight", system(29)},
    {u"clMenuBar", system(30)},
}};

}  // namespace

QString colourText(quint32 colour)
{
    // This is a linear search over the 52 entries; the first entry with an equal value supplies
    // the name.
    for (const NamedColour &c : Colours) {
        if (c.value == colour)
            return QString::fromUtf16(c.name);
    }
    // An unnamed value such as 0x00123456 becomes "$00123456", upper-cased and padded to eight
    // digits; system(25), which is not in the table, becomes "$FF000019".
    return QLatin1Char('$') + QString::number(colour, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

std::optional<quint32> parseColour(QStringView text)
{
    for (const NamedColour &c : Colours) {
        if (text.compare(QStringView(c.name), Qt::CaseInsensitive) == 0)
            return c.value;
    }
    // This is reached only when no name matches; the number is cast to quint32 as read.
    if (const auto number = parseInteger(text))
        return static_cast<quint32>(*number);
    return std::nullopt;
}

}  // namespace tovo
