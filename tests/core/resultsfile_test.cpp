/*
 * Exercises the plain-text results file, where each attempt becomes a GB2312 line of
 * value@scramble@date-time ending in CRLF. The tests cover saving a session or a list of history
 * attempts, parsing bytes back into lines, and importing a file into a session by appending or
 * replacing. ResultsTest keeps one Session with a round size of 4, a C-locale DateTimeFormat and a
 * temporary directory, and its add helper sets each attempt's start stamp before adding it. Across
 * the tests, one bad line refuses the whole file, a refused save or import leaves the file and
 * session as they were, and each locale's own format gives every attempt back on a round trip.
 */
#include "filetest.h"
#include "printers.h"

#include <resultsfile/resultsfile.h>
#include <history/historystore.h>
#include <scrambles/scramble.h>
#include <session/session.h>

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

using namespace tovo;
using ::testing::HasSubstr;

namespace {

// Builds an OLE date in May 2009, so the tests vary only the day and the time of day.
OleDate at(int day, int h, int m, int s)
{
    return toOleDate(QDateTime(QDate(2009, 5, day), QTime(h, m, s)));
}

// Uses the C locale with an unpadded month, day and hour, so the expected lines below don't depend
// on the machine's locale.
DateTimeFormat pinned()
{
    return DateTimeFormat(QLocale::c(), QStringLiteral("yyyy-M-d"), QStringLiteral("H:mm:ss"));
}

// Turns an optional error into text for the matchers; a missing error becomes a marker that none
// of the expected substrings below can match.
std::string text(const std::optional<QString> &message)
{
    return message ? message->toStdString() : std::string("<no error>");
}

// Keeps failure messages short, since some lines below run to over a thousand characters.
std::string shortLine(const QString &line)
{
    return line.left(40).toStdString();
}

TEST(ResultsFileName, AddsTxtUnlessTheNameHoldsIt)
{
    // As the table shows, ".txt" is appended unless the path already contains it in that exact
    // case, even in a folder name or before another suffix; "solves." becomes "solves..txt".
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"/home/a/solves", u"/home/a/solves.txt"},
        {u"/home/a/solves.txt", u"/home/a/solves.txt"},
        {u"/home/a/solves.TXT", u"/home/a/solves.TXT.txt"},
        {u"/home/a/solves.txt.old", u"/home/a/solves.txt.old"},
        {u"/home/a.txt/solves", u"/home/a.txt/solves"},
        {u"/home/a/solves.", u"/home/a/solves..txt"},
    };
    for (const auto &[chosen, expected] : cases)
        EXPECT_EQ(resultsFileName(QString::fromUtf16(chosen)), QString::fromUtf16(expected));
}

class ResultsTest : public ::testing::Test {
protected:
    // A round size of 4 is what gives the import test a second round once it has five attempts.
    void SetUp() override { options.round = 4; }

    // The stamp goes to the slot the next attempt will take, attemptCount() + 1, so it is already
    // set when addAttempt fills that slot.
    void add(ResultValue value, const QString &scramble, OleDate start)
    {
        session.setStartStamp(session.attemptCount() + 1, start);
        session.addAttempt(value, scramble);
    }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    Options options;
    Session session{options, QLocale::c()};
    DateTimeFormat format = pinned();
    QTemporaryDir dir;
};

TEST_F(ResultsTest, WritesOneLinePerAttemptInGb2312)
{
    // The trailing space of this scramble does not appear in the file, and the DNF's midnight
    // start is written as a date alone; DNF and POP are written as 1000000001 and 1000000002.
    add(12345, QStringLiteral("R U' F2 "), at(17, 20, 15, 7));
    add(DnfValue, QString::fromUtf16(UnsupportedKindText), at(17, 0, 0, 0));
    add(PopValue, QString(), at(18, 0, 0, 1));
    const QString file = path("solves.txt");
    // saveResults returns a message only on failure, so no value means the file was written.
    ASSERT_FALSE(saveResults(file, session, format).has_value());
    EXPECT_EQ(fileBytes(file), gb2312(QStringLiteral("12345@R U' F2@2009-5-17 20:15:07\r\n"
                                                     "1000000001@不支持的魔方类型......@2009-5-17\r\n"
                                                     "1000000002@@2009-5-18 0:00:01\r\n")));
    // Saving leaves the session's attempts in place.
    EXPECT_EQ(session.attemptCount(), 3);
}

TEST_F(ResultsTest, HistoryAttemptsWriteAsTheSessionWritesThem)
{
    const std::vector<HistoryAttempt> attempts{
        {12345, QStringLiteral("R U' F2"), at(17, 20, 15, 7)},
        {DnfValue, QStringLiteral("B"), at(17, 0, 0, 0)},
        {PopValue, QString(), at(18, 0, 0, 1)},
        // The file keeps what these count as: 3000 and a DNF.
        {1000, QStringLiteral("F"), at(18, 0, 0, 2), Verdict::PlusTwo},
        {9000, QStringLiteral("L"), at(18, 0, 0, 3), Verdict::Dnf},
    };
    // The session gets the same attempts with their verdicts, so the two saves can be compared
    // byte for byte.
    for (const HistoryAttempt &a : attempts) {
        session.setStartStamp(session.attemptCount() + 1, a.start);
        session.addAttempt(a.value, a.verdict, a.scramble);
    }
    const QString fromSession = path("session.txt");
    const QString fromHistory = path("history.txt");
    ASSERT_FALSE(saveResults(fromSession, session, format).has_value());
    ASSERT_FALSE(saveResults(fromHistory, attempts, format).has_value());
    EXPECT_EQ(fileBytes(fromHistory), fileBytes(fromSession));
    // Reading the file back shows that verdicts are folded into the value: 1000 with +2 becomes
    // 3000 and a DNF verdict becomes DnfValue, because a line has no verdict field.
    const ParsedResults read = parseResults(fileBytes(fromHistory), format);
    ASSERT_EQ(read.lines.size(), 5u);
    EXPECT_EQ(read.lines[3].value, 3000u);
    EXPECT_EQ(read.lines[4].value, DnfValue);
}

TEST_F(ResultsTest, HistoryAttemptThatWouldNotReadBackLeavesTheFileWhole)
{
    const QString file = path("kept.txt");
    putFile(file, QByteArrayLiteral("old"));
    // The second scramble contains the field separator, which would split the line when it is
    // read, so the save is refused and the old file keeps its bytes.
    const std::vector<HistoryAttempt> attempts{
        {12345, QStringLiteral("R"), at(17, 20, 15, 7)},
        {12345, QStringLiteral("R@U"), at(17, 20, 16, 7)},
    };
    const std::optional<QString> error = saveResults(file, attempts, format);
    EXPECT_THAT(text(error), HasSubstr("kept.txt"));
    EXPECT_THAT(text(error), HasSubstr("第 2 次"));
    EXPECT_EQ(fileBytes(file), QByteArrayLiteral("old"));
}

TEST_F(ResultsTest, ReadsEveryGoodShapeOfLine)
{
    const std::optional<OleDate> none;
    struct Case {
        QString line;
        ResultValue value;
        QString scramble;
        std::optional<OleDate> start;
    };
    // 999 characters is the most that a scramble field keeps.
    const QString x999(999, QLatin1Char('x'));
    // These cases show that a date alone reads as midnight, text after a fourth @ is ignored, and
    // a missing or empty last field gives no start. A leading + and zeros are accepted, spaces
    // inside a scramble are kept, and whitespace and control characters around the line are
    // trimmed.
    const Case cases[] = {
        {QStringLiteral("12345@R U' F2@2009-5-17 20:15:07"), 12345, QStringLiteral("R U' F2"), at(17, 20, 15, 7)},
        {QStringLiteral("1000000001@@2009-5-17"), DnfValue, QString(), at(17, 0, 0, 0)},
        {QStringLiteral("1000000002@x@2009-5-17 0:00:01@more"), PopValue, QStringLiteral("x"), at(17, 0, 0, 1)},
        {QStringLiteral("999999999@R"), 999999999, QStringLiteral("R"), none},
        {QStringLiteral("0@R@"), 0, QStringLiteral("R"), none},
        {QStringLiteral("+0007@ R @"), 7, QStringLiteral(" R "), none},
        {QStringLiteral(" \t\x01 5@R@2009-5-17 20:15:07 \x1f "), 5, QStringLiteral("R"), at(17, 20, 15, 7)},
        // The second "@" counts within 1000 characters after the first; a
        // field that runs to the end of them keeps 999.
        {QStringLiteral("5@") + x999 + QStringLiteral("xx@2009-5-17"), 5, x999, none},
        {QStringLiteral("5@") + x999 + QStringLiteral("@2009-5-17 20:15:07"), 5, x999, at(17, 20, 15, 7)},
        {QStringLiteral("5@R@2009-5-17") + QString(995, QLatin1Char(' ')) + QStringLiteral("20:15:07"), 5,
         QStringLiteral("R"), at(17, 0, 0, 0)},
    };
    // Each line is parsed as a one-line file, so a refusal shows up in bad instead of as a missing
    // line.
    for (const Case &c : cases) {
        const ParsedResults parsed = parseResults(gb2312(c.line), format);
        ASSERT_FALSE(parsed.bad.has_value()) << shortLine(c.line) << ": " << parsed.bad->reason.toStdString();
        ASSERT_EQ(parsed.lines.size(), 1u);
        EXPECT_EQ(parsed.lines[0].value, c.value) << shortLine(c.line);
        EXPECT_EQ(parsed.lines[0].scramble, c.scramble) << shortLine(c.line);
        EXPECT_EQ(parsed.lines[0].start, c.start) << shortLine(c.line);
    }
}

TEST_F(ResultsTest, ABadLineSpoilsTheWholeFileAndIsNamed)
{
    // The refused lines include a space before the first @ and a minus sign. They also include
    // 1000000000 and 1000000003, which are neither a time, DNF nor POP, 2147483648, a date in
    // another order, hour 25, and an empty third field followed by a fourth.
    const char16_t *badLines[] = {
        u"12345",                         // no "@"
        u"",                              // empty
        u"   ",                           // blank
        u"abc@R@2009-5-17",               // not a number
        u"12 @R@2009-5-17",
        u"$10@R@2009-5-17",
        u"-1@R@2009-5-17",                // not a result value
        u"1000000000@R@2009-5-17",
        u"1000000003@R@2009-5-17",
        u"2147483648@R@2009-5-17",
        u"12345@R@17/5/2009",             // not this format's date
        u"12345@R@2009-5-17 25:00:00",
        u"12345@R@@2009-5-17",            // an empty date-time
    };
    for (const char16_t *bad : badLines) {
        const QString line = QString::fromUtf16(bad);
        // The bad line is always the third of four, so the reported number 3 shows that lines are
        // counted from 1.
        const QString file = QStringLiteral("12345@R@2009-5-17\r\n7@U@2009-5-17\r\n") + line
                             + QStringLiteral("\r\n9@F@2009-5-17\r\n");
        const ParsedResults parsed = parseResults(gb2312(file), format);
        ASSERT_TRUE(parsed.bad.has_value()) << line.toStdString();
        EXPECT_EQ(parsed.bad->number, 3) << line.toStdString();
        EXPECT_EQ(parsed.bad->text, line);
        // A refused file yields no lines at all, not even the good ones before the bad line.
        EXPECT_TRUE(parsed.lines.empty());
    }
}

TEST_F(ResultsTest, OddBytesReadWithoutHarm)
{
    // sizeof - 1 drops only the literal's terminating NUL, so the embedded NULs stay. The second
    // line still reads as scramble F with an empty date, despite its leading and trailing NUL.
    static const char nulBytes[] = "1@R\0U@2009-5-17\r\n\0 2@F@\0";
    struct Case {
        const char *what;
        QByteArray bytes;
        std::vector<QString> scrambles;  // empty when the file is refused
    };
    // A 10 MB line keeps only 999 characters of its scramble, and the same size with no @ is
    // refused. Each of the two invalid bytes becomes a replacement character, a bare CR ends a
    // line, and a missing final break still ends the last one.
    const Case cases[] = {
        {"a 10 MB line", QByteArray("1@") + QByteArray(10 * 1024 * 1024, 'x') + QByteArray("@2009-5-17\r\n"),
         {QString(999, QLatin1Char('x'))}},
        {"a 10 MB line without @", QByteArray(10 * 1024 * 1024, '7'), {}},
        {"NUL bytes", QByteArray(nulBytes, sizeof nulBytes - 1),
         {QStringView(u"R\u0000U", 3).toString(), QStringLiteral("F")}},
        {"invalid GB2312", QByteArray("1@\xFF\xC8 R@2009-5-17\r\n"),
         {QString(2, QChar(QChar::ReplacementCharacter)) + QStringLiteral(" R")}},
        {"CR without LF", QByteArray("1@R@2009-5-17\r2@U@2009-5-17\r"), {QStringLiteral("R"), QStringLiteral("U")}},
        {"no final line break", QByteArray("1@R@2009-5-17\r\n2@U@2009-5-17"), {QStringLiteral("R"), QStringLiteral("U")}},
    };
    for (const Case &c : cases) {
        const ParsedResults parsed = parseResults(c.bytes, format);
        // A case with no expected scrambles is one the parser must refuse.
        EXPECT_EQ(parsed.bad.has_value(), c.scrambles.empty()) << c.what;
        std::vector<QString> scrambles;
        for (const ResultLine &line : parsed.lines)
            scrambles.push_back(line.scramble);
        EXPECT_EQ(scrambles, c.scrambles) << c.what;
    }
    // The message shows a long bad line shortened.
    const ParsedResults longBad = parseResults(QByteArray(10 * 1024 * 1024, '7'), format);
    ASSERT_TRUE(longBad.bad.has_value());
    // Even from a 10 MB line, the quoted bad line is cut to at most 81 characters.
    EXPECT_LE(longBad.bad->text.size(), 81);
}

TEST_F(ResultsTest, ImportAppendsAfterTheAttemptsAndReplays)
{
    add(10000, QStringLiteral("R"), at(1, 10, 0, 0));
    add(20000, QStringLiteral("U"), at(1, 10, 1, 0));
    const QString file = path("in.txt");
    putFile(file, gb2312(QStringLiteral("30000@F@2009-5-17 20:15:07\r\n"
                                        "1000000001@B\r\n"
                                        "40000@ L2 @2009-5-17 20:17:00\r\n")));
    // Attempt 4 has a start left from before; the line without one keeps it.
    session.setStartStamp(4, at(2, 9, 0, 0));

    // Append puts the three file lines after the two existing attempts, making five.
    ASSERT_FALSE(importResults(file, session, format, ImportMode::Append).has_value());
    EXPECT_EQ(session.attemptCount(), 5);
    const ResultValue values[] = {10000, 20000, 30000, DnfValue, 40000};
    // A scramble is stored as the line holds it; only the line is trimmed.
    const char16_t *scrambles[] = {u"R", u"U", u"F", u"B", u" L2 "};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(session.time(n), values[n - 1]) << n;
        EXPECT_EQ(session.scramble(n), QString::fromUtf16(scrambles[n - 1])) << n;
    }
    // resultsText gives the file text without writing it, and its last line matches the imported
    // one, spaces around L2 included.
    EXPECT_TRUE(resultsText(session, format).text.endsWith(QStringLiteral("40000@ L2 @2009-5-17 20:17:00\r\n")));
    // Attempt 1 keeps its own stamp and attempts 3 and 5 take the file's. Attempt 4's line has no
    // date, so it keeps the stamp set before the import.
    EXPECT_EQ(session.startStamp(1), at(1, 10, 0, 0));
    EXPECT_EQ(session.startStamp(3), at(17, 20, 15, 7));
    EXPECT_EQ(session.startStamp(4), at(2, 9, 0, 0));
    EXPECT_EQ(session.startStamp(5), at(17, 20, 17, 0));
    // The replay counted the rounds of all five.
    EXPECT_EQ(session.round(0).dnfs, 1u);
    EXPECT_EQ(session.round(0).best, 10000u);
    EXPECT_EQ(session.round(0).worst, 40000u);
    // With a round size of 4, the fifth attempt opens round 2, and the grid cell checked at (1, 2)
    // shows its 40000 as 40.00.
    EXPECT_EQ(session.currentRound(), 2);
    EXPECT_EQ(session.grid().cell(1, 2), u"40.00");
}

// A file from a zh_CN desktop whose long time has a one-digit hour: every
// line imports, and the file written back has the locale's two digits.
TEST_F(ResultsTest, ImportsOneDigitHoursOfAChineseDesktop)
{
    // A format built from the zh_CN locale; the lines use its slash dates, and the second line's
    // hour has one digit.
    const DateTimeFormat zh = DateTimeFormat::forLocale(QLocale(QLocale::Chinese, QLocale::China));
    const QString file = path("zh.txt");
    putFile(file, gb2312(QStringLiteral("12000@ R U @2009/5/17 20:15:07\r\n"
                                        "15000@ B L @2009/5/17 8:01:02\r\n"
                                        "16000@F@2009/5/18 9:05:00\r\n")));
    ASSERT_EQ(importResults(file, session, zh, ImportMode::Append), std::nullopt);
    ASSERT_EQ(session.attemptCount(), 3);
    EXPECT_EQ(session.startStamp(2), at(17, 8, 1, 2));
    EXPECT_EQ(session.startStamp(3), at(18, 9, 5, 0));
    // Writing back pads that hour to 08, as the locale's format gives it.
    EXPECT_THAT(resultsText(session, zh).text.toStdString(), HasSubstr("15000@ B L @2009/5/17 08:01:02\r\n"));
}

TEST_F(ResultsTest, ImportCanReplaceTheAttempts)
{
    add(10000, QStringLiteral("R"), at(1, 10, 0, 0));
    add(20000, QStringLiteral("U"), at(1, 10, 1, 0));
    const QString file = path("in.txt");
    putFile(file, gb2312(QStringLiteral("30000@F@2009-5-17 20:15:07\r\n")));
    // Replace drops both earlier attempts, so only the file's attempt remains, and round(0)'s best
    // and worst are both its 30000.
    ASSERT_FALSE(importResults(file, session, format, ImportMode::Replace).has_value());
    EXPECT_EQ(session.attemptCount(), 1);
    EXPECT_EQ(session.time(1), 30000u);
    EXPECT_EQ(session.scramble(1), u"F");
    EXPECT_EQ(session.round(0).best, 30000u);
    EXPECT_EQ(session.round(0).worst, 30000u);
}

TEST_F(ResultsTest, ARefusedImportLeavesTheSessionAsItWas)
{
    add(10000, QStringLiteral("R"), at(1, 10, 0, 0));
    add(DnfValue, QStringLiteral("U"), at(1, 10, 1, 0));
    const QString file = path("bad.txt");
    // The third line's value is not a number, so the file is refused after two good lines.
    putFile(file, gb2312(QStringLiteral("30000@F@2009-5-17\r\n40000@L@2009-5-17\r\nfifty@B@2009-5-17\r\n")));
    // Both modes are tried in turn on the same session, so the first refusal must leave nothing
    // behind for the second.
    for (const ImportMode mode : {ImportMode::Append, ImportMode::Replace}) {
        const std::optional<QString> error = importResults(file, session, format, mode);
        ASSERT_TRUE(error.has_value());
        // The path in the message uses the platform's native separators.
        EXPECT_THAT(text(error), HasSubstr(QDir::toNativeSeparators(file).toStdString()));
        EXPECT_THAT(text(error), HasSubstr("第 3 行"));
        EXPECT_THAT(text(error), HasSubstr("fifty@B@2009-5-17"));

        EXPECT_EQ(session.attemptCount(), 2);
        EXPECT_EQ(session.time(1), 10000u);
        EXPECT_EQ(session.time(2), DnfValue);
        // No third slot was filled: its time reads 0 and its scramble is empty.
        EXPECT_EQ(session.time(3), 0u);
        EXPECT_EQ(session.scramble(3), QString());
        EXPECT_EQ(session.round(0).dnfs, 1u);
        EXPECT_EQ(session.round(0).best, 10000u);
        EXPECT_EQ(session.grid().cell(1, 1), u"10.00");
    }
    // A file that does not exist is also refused with its name in the message, and the session
    // stays at two attempts.
    EXPECT_THAT(text(importResults(path("missing.txt"), session, format, ImportMode::Replace)),
                HasSubstr("missing.txt"));
    EXPECT_EQ(session.attemptCount(), 2);
}

TEST_F(ResultsTest, AFailedSaveLeavesThePreviousFileWhole)
{
    add(12345, QStringLiteral("R U"), at(17, 20, 15, 7));
    const QString file = path("solves.txt");
    const QByteArray previous = "7@F@2009-5-1\r\n";
    putFile(file, previous);
    {
        // The save is expected to fail while this FileSizeLimit of 4 exists; the block ends its
        // lifetime before the next checks.
        const FileSizeLimit fullDisk(4);
        const std::optional<QString> error = saveResults(file, session, format);
        EXPECT_THAT(text(error), HasSubstr(QDir::toNativeSeparators(file).toStdString()));
    }
    // The failed write must not have replaced or cut the earlier file.
    EXPECT_EQ(fileBytes(file), previous);

    // Texts that could not be read back are refused, not written.
    const std::pair<QString, const char *> refused[] = {
        {QStringLiteral("R 🧊 U"), "🧊"},
        {QStringLiteral("R@U"), "@"},
        {QStringLiteral("R\nU"), "第 2 次"},
        {QString(1000, QLatin1Char('R')), "999"},
    };
    // Each pair is a scramble and the text the error must name: a character the save refuses, the
    // separator, a line break (reported against attempt 2), and 1000 characters against the 999
    // that would read back.
    for (const auto &[scramble, named] : refused) {
        // Slot 2 is overwritten on each pass, and setAttemptCount(2) makes the save include it.
        session.storeAttempt(2, 1000, scramble);
        session.setAttemptCount(2);
        const std::optional<QString> error = saveResults(file, session, format);
        EXPECT_THAT(text(error), HasSubstr(named));
        EXPECT_THAT(text(error), HasSubstr(QDir::toNativeSeparators(file).toStdString()));
        EXPECT_EQ(fileBytes(file), previous);
    }
}

// Writes `count` attempts of every kind with start times a few seconds
// apart over several days, saves them, imports them into a new session
// and compares.
void expectRoundTrip(const DateTimeFormat &format, int count, const QString &folder)
{
    Options options;
    Session written(options, format.locale());
    // Fixed seeds for the rng and a counter for the scramble source make every run write the same
    // file.
    std::mt19937 rng(7);
    // A kind of 0 (one in 20) gives a DNF, 1 gives a POP, and the rest give a time from 1 to
    // ValidLimit - 1.
    std::uniform_int_distribution<int> kind(0, 19);
    std::uniform_int_distribution<ResultValue> ms(1, ValidLimit - 1);
    const QDateTime first(QDate(2009, 3, 3), QTime(23, 58, 0));
    ScrambleGenerator generator([n = std::uint64_t{0}]() mutable { return ++n; });
    const QString kinds[] = {QStringLiteral("三阶"), QStringLiteral("二阶"), QStringLiteral("飞叠杯")};
    for (int n = 1; n <= count; ++n) {
        const int k = kind(rng);
        // Attempt 2 starts at midnight, which is written without a time.
        const QDateTime start = n == 2 ? QDateTime(QDate(2009, 3, 4), QTime(0, 0)) : first.addSecs(qint64{n} * 37);
        written.setStartStamp(n, toOleDate(start));
        // The puzzle kind rotates with n % 3, and each scramble has length 25.
        written.storeAttempt(n, k == 0 ? DnfValue : k == 1 ? PopValue : ms(rng),
                             generator.newScramble(kinds[n % 3], 25));
    }
    // setAttemptCount makes all the stored slots count as attempts for the save.
    written.setAttemptCount(count);

    const QString file = folder + QStringLiteral("/round.txt");
    ASSERT_FALSE(saveResults(file, written, format).has_value());
    Session read(options, format.locale());
    // The file is imported into a fresh session that uses the same format and locale.
    const std::optional<QString> error = importResults(file, read, format, ImportMode::Append);
    ASSERT_FALSE(error.has_value()) << error->toStdString();
    ASSERT_EQ(read.attemptCount(), count);
    for (int n = 1; n <= count; ++n) {
        ASSERT_EQ(read.time(n), written.time(n)) << n;
        ASSERT_EQ(read.scramble(n), written.scramble(n)) << n;
        // Stamps are compared as QDateTime values; the message shows how the format wrote the
        // expected start.
        ASSERT_EQ(fromOleDate(read.startStamp(n)), fromOleDate(written.startStamp(n)))
            << n << " " << format.text(written.startStamp(n)).toStdString();
    }
}

TEST(ResultsRoundTrip, TheSameLocaleGivesBackEveryAttempt)
{
    QTemporaryDir dir;
    // Each locale writes and reads back with its own format: C, zh_CN and en_US.
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::Chinese, QLocale::China),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(locale.name().toStdString());
        expectRoundTrip(DateTimeFormat::forLocale(locale), 500, dir.path());
    }
}

// The same round trip with 100000 attempts, using the zh_CN format.
TEST(ResultsRoundTrip, AHundredThousandLines)
{
    QTemporaryDir dir;
    expectRoundTrip(DateTimeFormat::forLocale(QLocale(QLocale::Chinese, QLocale::China)), 100000, dir.path());
}

}  // namespace
