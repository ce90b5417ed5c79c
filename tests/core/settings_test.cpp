/*
 * Checks the settings profile. loadSettings reads INI-style text into Options and Layout and
 * returns an error text when it stops at a bad colour. saveSettings merges every owned key into a
 * given text and keeps the other lines, and readSettingsFile and writeSettingsFile wrap both with
 * file access, encoding and messages naming the path. parseColour and colourText convert between
 * colour texts and values; writing encodes GB2312 and reading also takes UTF-8. The tests cover
 * defaults, number rules, window bounds, cube kind lists, the text cap, stopping at a bad colour,
 * write order, round trips, foreign lines, line breaks in values and odd file bytes.
 */
#include "filetest.h"
#include "printers.h"

#include <settings/colourname.h>
#include <settings/settings.h>

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace tovo;
using ::testing::HasSubstr;

namespace {

// error is set when loadSettings stops early, as it does at a bad colour.
struct Loaded {
    Options options;
    Layout layout;
    std::optional<QString> error;
};

Loaded load(const QString &fileText)
{
    Loaded out;
    out.error = loadSettings(fileText, out.options, out.layout);
    return out;
}

// Turns UTF-8 literals into a QStringList so that cube kind lists can be written inline.
QStringList kinds(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *item : items)
        out.append(QString::fromUtf8(item));
    return out;
}

TEST(LoadSettings, AMissingFileGivesTheFirstRunDefaults)
{
    Loaded s;
    // Start from states unlike the defaults, so that each one is seen taken.
    s.options.keys = {false, true, false, false};
    s.options.result = {true, true, false, false, false, false, false, false};
    s.options.other = {false, false, false, true, false};
    s.options.fontSize = 20;
    s.layout.startMaximized = false;
    s.layout.timerHeight = 1;
    s.options.randomState = true;
    s.options.showScrambleImage = false;
    s.options.wcaInspection = true;
    // A null text acts as a missing file: every field must be overwritten with its first-run
    // value.
    s.error = loadSettings(QString(), s.options, s.layout);

    ASSERT_FALSE(s.error.has_value());
    const Options &o = s.options;
    EXPECT_EQ(o.keys, (std::array<bool, 4>{true, false, true, true}));
    EXPECT_EQ(o.result, (std::array<bool, 8>{false, false, true, true, true, true, true, true}));
    EXPECT_EQ(o.other, (std::array<bool, 5>{true, true, true, false, true}));
    EXPECT_EQ(o.round, 12);
    EXPECT_EQ(o.watchTime, 15);
    EXPECT_EQ(o.fontName, u"Tahoma");
    // 0x800000 is the value clNavy parses to and 0xFF000018 the value clInfobk parses to, per the
    // colour table below.
    EXPECT_EQ(o.fontColor, 0x800000u);
    EXPECT_EQ(o.startColor, 0xFFFFFFu);
    EXPECT_EQ(o.stopColor, 0xFF000018u);
    EXPECT_EQ(o.fontSize, 150);
    EXPECT_TRUE(o.bold);
    EXPECT_TRUE(o.autoPop);
    EXPECT_TRUE(o.autoDnf);
    EXPECT_EQ(o.maxPop, 1);
    EXPECT_EQ(o.dnfTime, 60);
    EXPECT_EQ(o.mode, Mode::Practice);
    EXPECT_EQ(o.cubeKinds, defaultCubeKinds());
    EXPECT_EQ(o.cubeIndex, -1);
    EXPECT_FALSE(o.randomState);
    EXPECT_TRUE(o.showScrambleImage);
    EXPECT_FALSE(o.wcaInspection);
    EXPECT_TRUE(s.layout.startMaximized);
    // savedBounds is QRect(left, top, width, height); with nothing stored it is 800 by 600 at the
    // origin.
    EXPECT_EQ(s.layout.savedBounds(), QRect(0, 0, 800, 600));
    EXPECT_EQ(s.layout.timerHeight, 400);
    EXPECT_EQ(s.layout.resultHeight, 650);
}

TEST(LoadSettings, ReadsNumbersAndFlagsByTheProfileRules)
{
    using Get = std::function<int(const Loaded &)>;
    // Round is held to 4 through 800; WatchTime goes no lower than 10 and FontSize no lower than
    // 20.
    const Get round = [](const Loaded &s) { return s.options.round; };
    // Bold is off only for 0; 2, -1 and the unparsable no all leave it on.
    const Get bold = [](const Loaded &s) { return int{s.options.bold}; };
    struct Case {
        const char *file;
        Get get;
        int expected;
    };
    // Numbers take decimal, 0x and $ hexadecimal forms; a value that is not a number, or is empty,
    // keeps the default; section and key names ignore case and surrounding spaces. maxPop comes
    // from MaxDNF: MaxPOP=3 alone leaves the default 1, and with MaxDNF=2 it becomes 2, with no
    // limit applied.
    const Case cases[] = {
        {"[Other]\nRound=0x20", round, 32},
        {"[Other]\nRound=$30", round, 48},
        {"[Other]\nRound=abc", round, 12},
        {"[Other]\nRound=", round, 12},
        {"[Other]\nRound=2", round, 4},  // the edit holds its range
        {"[Other]\nRound=99999", round, 800},
        {"[other]\nround = 40 ", round, 40},
        {"[Other]\nWatchTime=9", [](const Loaded &s) { return s.options.watchTime; }, 10},
        {"[Font]\nFontSize=10", [](const Loaded &s) { return s.options.fontSize; }, 20},
        {"[Font]\nBold=2", bold, 1},
        {"[Font]\nBold=-1", bold, 1},
        {"[Font]\nBold=0", bold, 0},
        {"[Font]\nBold=no", bold, 1},
        {"[Key]\nSpaceStart=$10", [](const Loaded &s) { return int{s.options.keys[1]}; }, 1},
        {"[Rubik]\nMaxPOP=3\nMaxDNF=2", [](const Loaded &s) { return s.options.maxPop; }, 2},
        {"[Rubik]\nMaxPOP=3", [](const Loaded &s) { return s.options.maxPop; }, 1},
        {"[Rubik]\nMaxPOP=150\nMaxDNF=150", [](const Loaded &s) { return s.options.maxPop; }, 150},  // unclamped
        {"[Rubik]\nMaxDNF=-2", [](const Loaded &s) { return s.options.maxPop; }, -2},
        {"[Rubik]\nDNFTime=2", [](const Loaded &s) { return s.options.dnfTime; }, 2},  // unclamped
        {"[Rubik]\nDNFTime=-7", [](const Loaded &s) { return s.options.dnfTime; }, -7},
        {"[Rubik]\nMatchMode=1", [](const Loaded &s) { return int(s.options.mode); }, int(Mode::Competition)},
        {"[Layout]\nTimerHeight=70000", [](const Loaded &s) { return int{s.layout.timerHeight}; }, 4464},
        {"[Layout]\nResultHeight=-1", [](const Loaded &s) { return int{s.layout.resultHeight}; }, 65535},
        {"[Layout]\nMaximized=0\nTop=-8", [](const Loaded &s) { return int{s.layout.savedTop}; }, 65528},
        {"[Layout]\nStayOnTop=1", [](const Loaded &s) { return int{s.options.other[3]}; }, 1},
        {"[Other]\nAutoSaveHistory=0", [](const Loaded &s) { return int{s.options.other[2]}; }, 0},
        {"[Other]\nAutoSaveHistory=", [](const Loaded &s) { return int{s.options.other[2]}; }, 1},
    };
    for (const Case &c : cases) {
        // Layout sizes and positions are kept as 16-bit unsigned values: 70000 − 65536 gives 4464,
        // -1 gives 65535 and Top=-8 gives 65528.
        const Loaded s = load(QString::fromUtf8(c.file));
        ASSERT_FALSE(s.error.has_value()) << c.file;
        // StayOnTop, though it sits in [Layout], sets other[3]; an empty AutoSaveHistory keeps the
        // default 1.
        EXPECT_EQ(c.get(s), c.expected) << c.file;
    }
}

TEST(LoadSettings, AMaximisedWindowNeverUsesItsStoredBounds)
{
    const QString bounds = QStringLiteral("Top=100\nLeft=110\nWidth=1000\nHeight=700\n");
    const Loaded maximised = load(QStringLiteral("[Layout]\nMaximized=1\n") + bounds);
    EXPECT_TRUE(maximised.layout.startMaximized);
    // With Maximized=1 the stored bounds are ignored and the defaults come back; with Maximized=0,
    // Left becomes x and Top becomes y.
    EXPECT_EQ(maximised.layout.savedBounds(), QRect(0, 0, 800, 600));

    const Loaded normal = load(QStringLiteral("[Layout]\nMaximized=0\n") + bounds);
    EXPECT_FALSE(normal.layout.startMaximized);
    EXPECT_EQ(normal.layout.savedBounds(), QRect(110, 100, 1000, 700));
}

TEST(LoadSettings, CubeKindsFollowTheCommas)
{
    struct Case {
        const char *stored;
        QStringList expected;
    };
    // One trailing comma ends the list without adding an empty kind, but leading and inner empty
    // kinds stay; so a text ending in two commas yields one empty kind at the end, a lone comma
    // one empty kind, and an empty text none.
    const Case cases[] = {
        {"三阶,二阶,", kinds({"三阶", "二阶"})},
        {"三阶,二阶", kinds({"三阶", "二阶"})},
        {"三阶,,二阶,", kinds({"三阶", "", "二阶"})},
        {",三阶,", kinds({"", "三阶"})},
        {"三阶,,", kinds({"三阶", ""})},
        {",", kinds({""})},
        {"", {}},
    };
    for (const Case &c : cases) {
        Loaded s;
        s.options.cubeIndex = 0;
        const QString file = QStringLiteral("[Rubik]\nRubikKind=") + QString::fromUtf8(c.stored);
        s.error = loadSettings(file, s.options, s.layout);
        EXPECT_EQ(s.options.cubeKinds, c.expected) << c.stored;
        // Loading the kinds resets cubeIndex to -1 even though it was 0.
        EXPECT_EQ(s.options.cubeIndex, -1);
        // Written back, the list reads the same.
        EXPECT_EQ(splitCubeKinds(joinCubeKinds(c.expected)), c.expected) << c.stored;
    }
    // joinCubeKinds ends every kind with a comma, empty ones included, which is why splitting its
    // output gives the same list back.
    EXPECT_EQ(joinCubeKinds(kinds({"三阶", "", "SQ1"})), QStringLiteral("三阶,,SQ1,"));
}

TEST(LoadSettings, TextsAreCutAt2047Characters)
{
    const QString name(3000, QLatin1Char('n'));
    const Loaded s = load(QString(QStringLiteral("[Font]\nFontName=") + name));
    EXPECT_EQ(s.options.fontName, name.left(2047));
}

TEST(Colours, NamesAndNumbersBothWays)
{
    struct Case {
        const char16_t *text;
        quint32 colour;
        const char16_t *written;
    };
    // Names match ignoring case and are written in one fixed spelling; $ takes any number of hex
    // digits and is written with eight; decimal and -1 parse as 32-bit values; a number that has a
    // name, such as 12632256 = 0xC0C0C0, is written as that name, while 0xFF000019 has none and
    // stays hex.
    const Case cases[] = {
        {u"clNavy", 0x800000, u"clNavy"},
        {u"clnavy", 0x800000, u"clNavy"},
        {u"clInfobk", 0xFF000018, u"clInfoBk"},
        {u"CL3DDKSHADOW", 0xFF000015, u"cl3DDkShadow"},
        {u"clMenuBar", 0xFF00001E, u"clMenuBar"},
        {u"clNone", 0x1FFFFFFF, u"clNone"},
        {u"clDefault", 0x20000000, u"clDefault"},
        {u"$00030201", 0x030201, u"$00030201"},
        {u"$30201", 0x030201, u"$00030201"},
        {u"197121", 0x030201, u"$00030201"},
        {u"12632256", 0xC0C0C0, u"clSilver"},
        {u"$FF000019", 0xFF000019, u"$FF000019"},  // system colour 25 has no name
        {u"-1", 0xFFFFFFFF, u"$FFFFFFFF"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(parseColour(QStringView(c.text)), c.colour) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(colourText(c.colour), QString::fromUtf16(c.written));
    }
    // Rejected: an empty text, a name without cl, trailing characters, the 0x and # prefixes, and
    // $ with no digits.
    for (const char16_t *bad : {u"", u"navy", u"clNavy2", u"0x800000", u"#000080", u"$"})
        EXPECT_EQ(parseColour(QStringView(bad)), std::nullopt) << QString::fromUtf16(bad).toStdString();
}

TEST(LoadSettings, ABadColourStopsTheReadingAndIsNamed)
{
    Loaded s;
    s.options.stopColor = 0x123456;
    s.options.maxPop = 7;
    s.layout.timerHeight = 9;
    // Keys are read in file order and reading stops at StartColor, so Round and FontColor are set
    // while StopColor in the same section and every later section keep their earlier values.
    s.error = loadSettings(QStringLiteral("[Other]\nRound=30\n"
                                          "[Font]\nFontColor=clRed\nStartColor=pinkish\nStopColor=clBlack\n"
                                          "[Rubik]\nMaxPOP=3\n[Layout]\nTimerHeight=500\n"),
                           s.options, s.layout);
    ASSERT_TRUE(s.error.has_value());
    EXPECT_THAT(s.error->toStdString(), HasSubstr("[Font] StartColor"));
    EXPECT_THAT(s.error->toStdString(), HasSubstr("pinkish"));
    // Read before the bad key.
    EXPECT_EQ(s.options.round, 30);
    // clRed gives 0x0000FF: red sits in the low byte, just as clNavy's 0x800000 puts blue in the
    // third.
    EXPECT_EQ(s.options.fontColor, 0x0000FFu);
    // Not read after it.
    EXPECT_EQ(s.options.stopColor, 0x123456u);
    EXPECT_EQ(s.options.maxPop, 7);
    EXPECT_EQ(s.layout.timerHeight, 9);
}

// Every setting differs from its default; StartColor 0xFF00000F is written as clBtnFace and
// ColourNone as clNone. cubeIndex is not compared after loading, since loading resets it.
Options customOptions()
{
    Options o;
    o.keys = {false, true, true, false};
    o.result = {true, false, true, false, true, false, true, false};
    o.other = {false, true, false, true, false};
    o.round = 30;
    o.watchTime = 12;
    o.fontName = QStringLiteral("宋体");
    o.fontColor = 0x030201;
    o.startColor = 0xFF00000F;
    o.stopColor = ColourNone;
    o.fontSize = 225;
    o.bold = false;
    o.autoPop = false;
    o.autoDnf = true;
    o.maxPop = 2;
    o.dnfTime = 3;
    o.mode = Mode::Competition;
    o.cubeKinds = kinds({"三阶", "", "SQ1"});
    o.cubeIndex = 2;
    o.randomState = true;
    o.showScrambleImage = false;
    o.wcaInspection = true;
    return o;
}

TEST(SaveSettings, ANewFileHoldsEverySettingInWritingOrder)
{
    Layout layout;
    layout.timerHeight = 600;
    layout.resultHeight = 65535;
    layout.current = WindowState{false, -8, 20, 700, 900};
    // Sections come as Key, Result, Other, Font, Rubik, Layout, and lines end in CRLF; maxPop is
    // written under both MaxPOP and MaxDNF, and Top, Left, Height and Width come from
    // layout.current, with Top=-8 written signed.
    EXPECT_EQ(saveSettings(QString(), customOptions(), layout),
              QStringLiteral("[Key]\r\nCtrlStart=0\r\nSpaceStart=1\r\nCtrlStop=1\r\nSpaceStop=0\r\n"
                             "[Result]\r\nResultWithRandoms=1\r\nResultWithGrades=0\r\nResultWithStability=1\r\n"
                             "AutoGenerateResult=0\r\nTwoResultPerLine=1\r\nShowMinute=0\r\nResultWithTime=1\r\n"
                             "ResultWithTimeSpan=0\r\n"
                             "[Other]\r\nRestrictMouse=0\r\nAutoSave=1\r\nRound=30\r\nWatchTime=12\r\n"
                             "NoExitWhenCubing=0\r\nAutoSaveHistory=0\r\nWcaInspection=1\r\n"
                             "[Font]\r\nFontName=宋体\r\nFontColor=$00030201\r\nStartColor=clBtnFace\r\n"
                             "StopColor=clNone\r\nFontSize=225\r\nBold=0\r\n"
                             "[Rubik]\r\nAutoPOP=0\r\nAutoDNF=1\r\nMaxPOP=2\r\nMaxDNF=2\r\nDNFTime=3\r\n"
                             "RubikKind=三阶,,SQ1,\r\nMatchMode=1\r\nRandomState=1\r\n"
                             "[Layout]\r\nTimerHeight=600\r\nResultHeight=65535\r\nMaximized=0\r\nStayOnTop=1\r\n"
                             "Top=-8\r\nLeft=20\r\nHeight=700\r\nWidth=900\r\nShowScrambleImage=0\r\n"));
}

TEST(SaveSettings, WhatIsSavedLoadsBack)
{
    const Options saved = customOptions();
    Layout layout;
    layout.timerHeight = 321;
    layout.resultHeight = 654;
    layout.current = WindowState{false, 50, 60, 700, 900};
    // Saving to text and loading it again must return every option; layout.current becomes the
    // saved bounds, with Left 60 as x and Top 50 as y.
    const Loaded s = load(saveSettings(QString(), saved, layout));
    ASSERT_FALSE(s.error.has_value());
    const Options &o = s.options;
    EXPECT_EQ(o.keys, saved.keys);
    EXPECT_EQ(o.result, saved.result);
    EXPECT_EQ(o.other, saved.other);
    EXPECT_EQ(o.round, saved.round);
    EXPECT_EQ(o.watchTime, saved.watchTime);
    EXPECT_EQ(o.fontName, saved.fontName);
    EXPECT_EQ(o.fontColor, saved.fontColor);
    EXPECT_EQ(o.startColor, saved.startColor);
    EXPECT_EQ(o.stopColor, saved.stopColor);
    EXPECT_EQ(o.fontSize, saved.fontSize);
    EXPECT_EQ(o.bold, saved.bold);
    EXPECT_EQ(o.autoPop, saved.autoPop);
    EXPECT_EQ(o.autoDnf, saved.autoDnf);
    EXPECT_EQ(o.maxPop, saved.maxPop);
    EXPECT_EQ(o.dnfTime, saved.dnfTime);
    EXPECT_EQ(o.mode, saved.mode);
    EXPECT_EQ(o.cubeKinds, saved.cubeKinds);
    EXPECT_EQ(o.randomState, saved.randomState);
    EXPECT_EQ(o.showScrambleImage, saved.showScrambleImage);
    EXPECT_EQ(o.wcaInspection, saved.wcaInspection);
    EXPECT_FALSE(s.layout.startMaximized);
    EXPECT_EQ(s.layout.savedBounds(), QRect(60, 50, 900, 700));
    EXPECT_EQ(s.layout.timerHeight, 321);
    EXPECT_EQ(s.layout.resultHeight, 654);
}

TEST(SaveSettings, KeepsTheLinesItDoesNotOwn)
{
    const QString before = QStringLiteral(
        "; my timer\r\n"
        "[Layout]\r\n"
        "Width=1\r\n"
        "Custom=keep me\r\n"
        "\r\n"
        "[Plugin]\r\n"
        "Name=x\r\n"
        "[key]\r\n"
        "ctrlstart=0\r\n"
        "; note\r\n");
    Layout layout;
    layout.current = WindowState{true, 0, 0, 600, 800};
    const QString after = saveSettings(before, customOptions(), layout);
    // Owned keys already present are rewritten where they stand, so Width=1 becomes Width=800;
    // missing keys of a present section follow its last line before the blank line; the lower-case
    // [key] section and its ctrlstart line are matched and keep their spelling, with SpaceStart
    // added after the comment; absent sections are appended, [Rubik] last.
    const QStringList lines = after.split(QStringLiteral("\r\n"));
    // Foreign lines stay in their order; owned ones are rewritten in place.
    EXPECT_THAT(lines.mid(0, 12),
                ::testing::ElementsAre(u"; my timer", u"[Layout]", u"Width=800", u"Custom=keep me",
                                       u"TimerHeight=400", u"ResultHeight=650", u"Maximized=1", u"StayOnTop=1",
                                       u"Top=0", u"Left=0", u"Height=600", u"ShowScrambleImage=0"));
    EXPECT_THAT(lines.mid(12, 7), ::testing::ElementsAre(u"", u"[Plugin]", u"Name=x", u"[key]", u"ctrlstart=0",
                                                         u"; note", u"SpaceStart=1"));
    EXPECT_TRUE(after.endsWith(QStringLiteral("[Rubik]\r\nAutoPOP=0\r\nAutoDNF=1\r\nMaxPOP=2\r\nMaxDNF=2\r\n"
                                              "DNFTime=3\r\nRubikKind=三阶,,SQ1,\r\nMatchMode=1\r\nRandomState=1\r\n")));
    // Saving again changes nothing.
    EXPECT_EQ(saveSettings(after, customOptions(), layout), after);
}

TEST(SaveSettings, AValueNeverBreaksIntoLinesOfItsOwn)
{
    Options o;
    o.fontName = QStringLiteral("Tahoma\r\n[Layout]\nMaximized=0");
    const Loaded s = load(saveSettings(QString(), o, Layout{}));
    EXPECT_TRUE(s.layout.startMaximized);
    // Each CR and each LF in a value becomes a space, two for CRLF, so the injected Maximized=0
    // stays inside FontName and startMaximized keeps its default.
    EXPECT_EQ(s.options.fontName, u"Tahoma  [Layout] Maximized=0");
}

class SettingsFileTest : public ::testing::Test {
protected:
    // Each test gets its own QTemporaryDir, removed along with the fixture, so files never carry
    // over between tests.
    QString path() const { return dir.filePath(QString::fromUtf16(SettingsFileName)); }
    QTemporaryDir dir;
};

TEST_F(SettingsFileTest, SavesInGb2312AndLoadsBack)
{
    Layout layout;
    ASSERT_FALSE(writeSettingsFile(path(), customOptions(), layout).has_value());
    const QByteArray bytes = fileBytes(path());
    // gb2312 encodes the expected line, so the kinds must be written in that encoding; the file
    // starts directly with the Key section, with no byte order mark.
    EXPECT_TRUE(bytes.contains(gb2312(QStringLiteral("RubikKind=三阶,,SQ1,\r\n"))));
    EXPECT_TRUE(bytes.startsWith("[Key]\r\nCtrlStart=0\r\n"));

    Options o;
    Layout l;
    ASSERT_FALSE(readSettingsFile(path(), o, l).has_value());
    EXPECT_EQ(o.cubeKinds, customOptions().cubeKinds);
    EXPECT_EQ(o.fontName, u"宋体");
}

TEST_F(SettingsFileTest, ReadsUtf8AndAMissingFile)
{
    Options o;
    Layout l;
    // A missing file is not an error and loads the defaults, fontSize 150 among them.
    EXPECT_FALSE(readSettingsFile(path(), o, l).has_value());
    EXPECT_EQ(o.fontSize, 150);

    // The byte order mark is not part of the first section's name.
    putFile(path(), QByteArray("\xEF\xBB\xBF[Rubik]\r\nRubikKind=") + QStringLiteral("魔方,").toUtf8());
    ASSERT_FALSE(readSettingsFile(path(), o, l).has_value());
    EXPECT_EQ(o.cubeKinds, kinds({"魔方"}));
    putFile(path(), QByteArray("[Rubik]\r\nRubikKind=") + QStringLiteral("魔方,二阶,").toUtf8());
    ASSERT_FALSE(readSettingsFile(path(), o, l).has_value());
    // A file without a byte order mark is read as UTF-8 as well.
    EXPECT_EQ(o.cubeKinds, kinds({"魔方", "二阶"}));
}

TEST_F(SettingsFileTest, ABadColourNamesTheFileTheKeyAndTheText)
{
    putFile(path(), "[Font]\r\nFontColor=clNavvy\r\n");
    Options o;
    Layout l;
    const std::optional<QString> error = readSettingsFile(path(), o, l);
    ASSERT_TRUE(error.has_value());
    // The path appears with native separators.
    EXPECT_THAT(error->toStdString(), HasSubstr(QDir::toNativeSeparators(path()).toStdString()));
    EXPECT_THAT(error->toStdString(), HasSubstr("FontColor"));
    EXPECT_THAT(error->toStdString(), HasSubstr("clNavvy"));
}

TEST_F(SettingsFileTest, AFailedSaveLeavesThePreviousFileWhole)
{
    const QByteArray previous = "; mine\r\n[Other]\r\nRound=20\r\n";
    putFile(path(), previous);
    std::optional<QString> error;
    {
        // While fullDisk is in scope the write fails; the check below then requires the earlier
        // file to come through byte for byte.
        const FileSizeLimit fullDisk(64);
        error = writeSettingsFile(path(), customOptions(), Layout{});
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(error->toStdString(), HasSubstr(QDir::toNativeSeparators(path()).toStdString()));
    EXPECT_EQ(fileBytes(path()), previous);

    // A character GB2312 lacks fails the save before anything is written.
    Options o = customOptions();
    // An emoji has no GB2312 form; the error names it, and the file stays as it was.
    o.cubeKinds.append(QStringLiteral("🧊"));
    error = writeSettingsFile(path(), o, Layout{});
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(error->toStdString(), HasSubstr("🧊"));
    EXPECT_EQ(fileBytes(path()), previous);
}

TEST_F(SettingsFileTest, OddBytesLoadWithoutHarm)
{
    // sizeof − 1 drops only the literal's closing NUL, keeping the embedded ones and the three at
    // the end.
    static const char nulBytes[] = "[Font]\r\nFontSize=40\r\nFontName=a\0b\r\n\0\0\0";
    struct Case {
        const char *what;
        QByteArray bytes;
        bool savable;
    };
    // Each case places FontSize=40 after the odd part, so reading 40 shows the loader got past it;
    // a CR alone counts as a line break.
    const Case cases[] = {
        {"a 10 MB line",
         QByteArray("[Font]\r\nFontName=") + QByteArray(10 * 1024 * 1024, 'x') + QByteArray("\r\nFontSize=40"), true},
        {"NUL bytes", QByteArray(nulBytes, sizeof nulBytes - 1), true},
        // Undecodable bytes read as U+FFFD, which GB2312 cannot write back.
        {"invalid GB2312", QByteArray("[Font]\r\nFontName=\xFF\xFE\xC8\r\nFontSize=40\r\n"), false},
        {"CR without LF", QByteArray("[Font]\rFontName=a\rFontSize=40\r"), true},
        {"no final line break", QByteArray("[Font]\r\nFontName=a\r\nFontSize=40"), true},
    };
    for (const Case &c : cases) {
        putFile(path(), c.bytes);
        Options o;
        Layout l;
        ASSERT_FALSE(readSettingsFile(path(), o, l).has_value()) << c.what;
        EXPECT_EQ(o.fontSize, 40) << c.what;
        // The 10 MB name is cut to SettingTextLimit characters.
        EXPECT_LE(o.fontName.size(), SettingTextLimit) << c.what;
        // Only the invalid GB2312 case must fail to save; the others write back what they read.
        EXPECT_EQ(writeSettingsFile(path(), o, l).has_value(), !c.savable) << c.what;
    }
}

}  // namespace
