/*
 * Pins down how IniFile reads and writes profile-style text, and how the numbertext integer
 * readers treat each form of number. The sample mixes case, blanks, quotes, comments, a line
 * without '=', a header missing its bracket and a repeated section. Lookups take the first section
 * and the first entry that match, ignoring case. setValue edits that entry in place or adds a new
 * one, and text() writes every line back with CRLF endings.
 */
#include "printers.h"

#include <base/inifile.h>
#include <base/numbertext.h>

#include <gtest/gtest.h>

using namespace tovo;

namespace {

// Line ends are CRLF here, but the later tests also feed lone LF and lone CR.
const QString Sample = QStringLiteral(
    "; written by hand\r\n"
    "Orphan=before any section\r\n"
    "[key]\r\n"
    "  ctrlSTART  =  0  \r\n"
    "CtrlStart=1\r\n"
    ";SpaceStart=1\r\n"
    "SpaceStop\r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Unpaired=\"x'\r\n"
    "Empty=\r\n"
    "\r\n"
    "[Font\r\n"
    "FontName=in a line that opens no section\r\n"
    "[Key]\r\n"
    "SpaceStart=1\r\n"
    "[Rubik]\r\n"
    "RubikKind=三阶,二阶,\r\n");

TEST(IniFile, FindsValuesAsTheProfileFunctionsDo)
{
    // Worked: [key] matches both Key and KEY. '[Font' opens no section, so FontName is read from
    // [key] and Font has no entries. Orphan comes before any header and is in no section. Matching
    // double or single quotes are stripped with the inner blanks kept, while an unpaired set stays
    // as written.
    const IniFile ini(Sample);
    struct Case {
        const char16_t *section;
        const char16_t *key;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {u"Key", u"CtrlStart", QStringLiteral("0")},  // any case, blanks dropped, first entry wins
        {u"KEY", u"ctrlstart", QStringLiteral("0")},
        {u"Key", u"SpaceStart", std::nullopt},  // a comment, and a second [Key] is never read
        {u"Key", u"SpaceStop", std::nullopt},   // no "=": not an entry
        {u"Key", u"Quoted", QStringLiteral("  spaced  ")},
        {u"Key", u"Single", QStringLiteral("x")},
        {u"Key", u"Unpaired", QStringLiteral("\"x'")},
        {u"Key", u"Empty", QString()},
        {u"Key", u"Orphan", std::nullopt},
        {u"Key", u"FontName", QStringLiteral("in a line that opens no section")},
        {u"Font", u"FontName", std::nullopt},
        {u"Rubik", u"RubikKind", QStringLiteral("三阶,二阶,")},
        {u"Layout", u"Top", std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<QString> value = ini.value(QStringView(c.section), QStringView(c.key));
        EXPECT_EQ(value, c.expected) << QString::fromUtf16(c.section).toStdString() << " "
                                     << QString::fromUtf16(c.key).toStdString();
    }
}

TEST(IniFile, WritingKeepsEveryOtherLine)
{
    IniFile ini(Sample);
    ini.setValue(QStringLiteral("Key"), QStringLiteral("CtrlStart"), QStringLiteral("1"));
    ini.setValue(QStringLiteral("Key"), QStringLiteral("CtrlStop"), QStringLiteral("1"));
    ini.setValue(QStringLiteral("Rubik"), QStringLiteral("MatchMode"), QStringLiteral("0"));
    ini.setValue(QStringLiteral("Layout"), QStringLiteral("Top"), QStringLiteral("-8"));
    ini.setValue(QStringLiteral("Layout"), QStringLiteral("Left"), QStringLiteral("4"));
    // ctrlSTART, the first match, is rewritten in place with its own spelling and no blanks, and
    // the later CtrlStart line is untouched. CtrlStop joins the first [key] after FontName, since
    // '[Font' does not end that section. MatchMode goes after [Rubik]'s last entry, and the
    // missing [Layout] is added at the end with its keys in call order.
    EXPECT_EQ(ini.text(),
              QStringLiteral("; written by hand\r\n"
                             "Orphan=before any section\r\n"
                             "[key]\r\n"
                             "ctrlSTART=1\r\n"
                             "CtrlStart=1\r\n"
                             ";SpaceStart=1\r\n"
                             "SpaceStop\r\n"
                             "Quoted=\"  spaced  \"\r\n"
                             "Single='x'\r\n"
                             "Unpaired=\"x'\r\n"
                             "Empty=\r\n"
                             "\r\n"
                             "[Font\r\n"
                             "FontName=in a line that opens no section\r\n"
                             "CtrlStop=1\r\n"
                             "[Key]\r\n"
                             "SpaceStart=1\r\n"
                             "[Rubik]\r\n"
                             "RubikKind=三阶,二阶,\r\n"
                             "MatchMode=0\r\n"
                             "[Layout]\r\n"
                             "Top=-8\r\n"
                             "Left=4\r\n"));
    // The added section and key are found again in any case.
    EXPECT_EQ(ini.value(u"layout", u"top"), QStringLiteral("-8"));

    // A new entry goes before the blank lines that end its section.
    IniFile spaced(QStringLiteral("[A]\nx=1\n\n\n[B]\ny=2"));
    spaced.setValue(QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("3"));
    // Section a matches [A], and z=3 follows x=1, ahead of the two blank lines. Every line,
    // including the last one that had no line break, ends in CRLF.
    EXPECT_EQ(spaced.text(), QStringLiteral("[A]\r\nx=1\r\nz=3\r\n\r\n\r\n[B]\r\ny=2\r\n"));
}

TEST(IniFile, OddLinesNeitherCrashNorMatch)
{
    // A lone CR ends a line but a NUL does not. So Bold's value keeps its trailing NUL, and the
    // section named Nul with an embedded NUL matches only with that NUL.
    const QString huge(10 * 1024 * 1024, QLatin1Char('x'));
    const QString text = QStringLiteral("[Font]\rFontName=") + huge + QStringLiteral("\rBold=0")
                         + QChar(0) + QStringLiteral("\n[Nul") + QChar(0) + QStringLiteral("]\r\nA=1");
    IniFile ini(text);
    EXPECT_EQ(ini.value(u"Font", u"FontName")->size(), huge.size());
    EXPECT_EQ(ini.value(u"Font", u"Bold"), QStringView(u"0\u0000", 2).toString());
    EXPECT_EQ(ini.value(QStringView(u"Nul\u0000", 4), u"A"), QStringLiteral("1"));
    // Replacing the 10 Mi-character value leaves the lines after it intact, and the last line
    // gains its CRLF.
    ini.setValue(QStringLiteral("Font"), QStringLiteral("FontName"), QStringLiteral("Tahoma"));
    EXPECT_EQ(ini.value(u"Font", u"FontName"), QStringLiteral("Tahoma"));
    EXPECT_TRUE(ini.text().endsWith(QStringLiteral("A=1\r\n")));
}

TEST(NumberText, ReadsIntegersAsThePlatformDoes)
{
    struct Case {
        const char16_t *text;
        std::optional<qint32> setting;  // parseSettingInteger
        std::optional<qint32> integer;  // parseInteger
        std::optional<qint32> decimal;  // parseDecimal
    };
    const std::nullopt_t none = std::nullopt;
    // parseSettingInteger reads decimal, $hex and 0x or 0X hex; parseInteger takes $hex but not
    // 0x; parseDecimal reads decimal only. None of them accepts blanks, exponents or values
    // outside 32 bits. Hex is read as 32 unsigned bits, so $FFFFFFFF is -1 while $100000000 is
    // refused, and a minus may precede $ but not 0x.
    const Case cases[] = {
        {u"12", 12, 12, 12},
        {u"+7", 7, 7, 7},
        {u"-5", -5, -5, -5},
        {u"007", 7, 7, 7},
        {u"$1F", 31, 31, none},
        {u"-$10", -16, -16, none},
        {u"0x20", 32, none, none},
        {u"0X2a", 42, none, none},
        {u"0x", none, none, none},  // only longer texts are hexadecimal
        {u"-0x10", none, none, none},
        {u"$", none, none, none},
        {u"", none, none, none},
        {u"-", none, none, none},
        {u"abc", none, none, none},
        {u"1e3", none, none, none},
        {u"12 ", none, none, none},
        {u" 12", none, none, none},
        {u"2147483647", 2147483647, 2147483647, 2147483647},
        {u"2147483648", none, none, none},
        {u"-2147483648", INT32_MIN, INT32_MIN, INT32_MIN},
        {u"-2147483649", none, none, none},
        {u"$FFFFFFFF", -1, -1, none},
        {u"$100000000", none, none, none},
        {u"99999999999999999999999", none, none, none},
    };
    for (const Case &c : cases) {
        const QStringView text(c.text);
        EXPECT_EQ(parseSettingInteger(text), c.setting) << text.toString().toStdString();
        EXPECT_EQ(parseInteger(text), c.integer) << text.toString().toStdString();
        EXPECT_EQ(parseDecimal(text), c.decimal) << text.toString().toStdString();
    }
}

}  // namespace
