/*
 * Checks the text ReportWriter builds from a Session's attempts: the header line, entry layout,
 * best and worst marks, trimmed average, comment, stability, total time, and when a report is
 * withheld. The fixture records attempts through Session with start stamps a minute apart, and
 * each test sets options before comparing whole reports or their ends. formatTimeSpan is checked
 * on its own at the end.
 */
#include "printers.h"

#include <session/report.h>
#include <session/session.h>

#include <gtest/gtest.h>

using namespace tovo;

namespace {

// Every stamp falls on one fixed day, so spans between stamps depend only on the time of day.
OleDate at(int h, int m, int s)
{
    return toOleDate(QDateTime(QDate(2009, 5, 17), QTime(h, m, s)));
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These are the default part flags; most tests replace them before recording attempts.
        options.result = {false, false, false, true, true, false, true, true};
    }

    // Records the values with start stamps a minute apart from 20:00:00.
    void add(std::initializer_list<ResultValue> values, std::initializer_list<const char16_t *> scrambles = {})
    {
        auto scramble = scrambles.begin();
        for (const ResultValue v : values) {
            // The minute is the count before adding, so attempt n starts at 20:(n-1):00: the first
            // at 20:00:00, the fourth at 20:03:00.
            session.setStartStamp(session.attemptCount() + 1, at(20, session.attemptCount(), 0));
            session.addAttempt(v, scramble != scrambles.end() ? QString::fromUtf16(*scramble++) : QString());
        }
    }

    // writer is constructed from session, options and dates, so it must stay declared after them.
    Options options;
    Session session{options, QLocale::c()};
    DateTimeFormat dates{QLocale::c(), QStringLiteral("yyyy-M-d"), QStringLiteral("H:mm:ss")};
    ReportWriter writer{session, options, dates};
};

TEST_F(ReportTest, WorkedExampleTwoPerLineWithStartAndTotalTime)
{
    options.round = 5;
    add({12345, 10987, 14501, 11003, 13320});
    // Restamping attempts 1 and 5 sets the span. It runs from 20:15:07 to the end of attempt 5,
    // that is 20:18:40 plus 13.32 seconds, which gives 3 minutes 46 seconds with the fraction
    // dropped.
    session.setStartStamp(1, at(20, 15, 7));
    session.setStartStamp(5, at(20, 18, 40));
    // Times are cut, not rounded, to hundredths, so 12.345 reads 12.34. Each entry fills 18
    // characters, its mark included. + marks the best and - the worst, and the average drops both:
    // (12.345 + 11.003 + 13.320) / 3 = 12.22.
    EXPECT_EQ(*writer.roundReport(1),
              u"2009-5-17 20:15:07连续5次还原三阶魔方by拓沃计时器(练习模式)\r\n"
              u"[1]      12.34    [2]      10.98+\r\n"
              u"[3]      14.50-   [4]      11.00\r\n"
              u"[5]      13.32\r\n"
              u"去头尾平均：12.22\r\n"
              u"共耗时3分46秒");
}

TEST_F(ReportTest, WorkedExampleWithScramblesCommentAndStability)
{
    options.round = 4;
    options.result = {true, true, true, false, true, false, false, false};
    add({15230, DnfValue, 13870, 16020},
        {u"R U2 F' L D B2 U' R2 F D' L2 B U R' F2 ", u"U F2 R' D L2 B' U2 R F' D2 L U' B R2 D' ",
         u"F R2 U' L B2 D R' F2 U L' D2 B' R U2 F' ", u"L2 D F' R U2 B L' D2 F R' U B2 L D' R2 "});
    // The - mark goes to the slowest valid time, 16.02, but the average drops the DNF as the
    // worst: (15.23 + 16.02) / 2 = 15.625, which reads 15.62. Each scramble follows its entry in
    // parentheses, without its trailing space.
    EXPECT_EQ(*writer.roundReport(1),
              u"连续4次还原三阶魔方by拓沃计时器(练习模式)\r\n"
              u"[1]      15.23 (R U2 F' L D B2 U' R2 F D' L2 B U R' F2)\r\n"
              u"[2]        DNF (U F2 R' D L2 B' U2 R F' D2 L U' B R2 D')\r\n"
              u"[3]      13.87+ (F R2 U' L B2 D R' F2 U L' D2 B' R U2 F')\r\n"
              u"[4]      16.02- (L2 D F' R U2 B L' D2 F R' U B2 L D' R2)\r\n"
              u"去头尾平均：15.62 驾轻就熟啊！ 稳定性：92.77%");
}

TEST_F(ReportTest, LayoutOfEntries)
{
    options.result = {false, false, false, false, true, true, false, false};
    options.round = 4;
    for (int i = 0; i < 103; ++i)
        add({static_cast<ResultValue>(20000 + i)});
    // The last two attempts: three-digit numbers and a minute time.
    session.storeAttempt(103, 65430, QString());
    // Replacing attempt 103 and replaying the results makes it the one time over a minute.
    session.replayResults();

    // Labels of three digits shorten the padding so every time still ends at column 14. The
    // average is 20.10, the mean of 20.099, 20.100 and 20.101 once 20.098 and 65.430 are dropped.
    const QString report = *writer.generateReport(99, 5, 20098, 65430, 30000, 0);
    EXPECT_EQ(report,
              u"连续5次还原三阶魔方by拓沃计时器(练习模式)\r\n"
              u"[99]     20.09+   [100]    20.09\r\n"
              u"[101]    20.10    [102]    20.10\r\n"
              u"[103]  1:05.43-\r\n"
              u"去头尾平均：20.10");
}

// A +2 reads as in the grid, its final time with "+", and counts with that
// time in the trimmed average.
TEST_F(ReportTest, PlusTwoReadsAsInTheGrid)
{
    options.result = {false, false, false, false, false, false, false, false};
    // These attempts are added directly with a verdict and no start stamps.
    session.addAttempt(10000, Verdict::None, QString());
    session.addAttempt(1000, Verdict::PlusTwo, QString());
    session.addAttempt(12000, Verdict::None, QString());
    session.addAttempt(11000, Verdict::PlusTwo, QString());
    const QString report = *writer.generateReport(1, 4, 3000, 13000, 9500, 0);
    // The final time 3.00 is both a +2 and the best, hence "++". The +2 sign takes the time's last
    // place, so such a time ends one column early. The average is (10 + 12) / 2 = 11.00.
    EXPECT_EQ(report,
              u"连续4次还原三阶魔方by拓沃计时器(练习模式)\r\n"
              u"[1]      10.00\r\n"
              u"[2]      3.00++\r\n"
              u"[3]      12.00\r\n"
              u"[4]     13.00+-\r\n"
              u"去头尾平均：11.00");
}

TEST_F(ReportTest, AllEqualTimesAreAllBest)
{
    options.result = {false, false, false, false, false, false, false, false};
    add({12000, 12000, 12000, 12000});
    // With every time equal, each entry gets the best mark and none gets the worst.
    EXPECT_EQ(*writer.generateReport(1, 4, 12000, 12000, 12000, 0),
              u"连续4次还原三阶魔方by拓沃计时器(练习模式)\r\n"
              u"[1]      12.00+\r\n[2]      12.00+\r\n[3]      12.00+\r\n[4]      12.00+\r\n"
              u"去头尾平均：12.00");
}

TEST_F(ReportTest, BlindfoldCompetitionAndOtherKind)
{
    options.result = {false, true, false, false, false, false, false, false};
    options.blind = true;
    options.mode = Mode::Competition;
    options.cubeIndex = 2;
    add({5000, 6000, 7000, 8000});
    // section keeps the text before the first CRLF, the header. cubeIndex 2, blindfold and
    // competition mode each change its wording.
    EXPECT_EQ(writer.totalReport()->section(QStringLiteral("\r\n"), 0, 0),
              u"连续4次盲拧四阶魔方by拓沃计时器(比赛模式)");
    // The four times give (6 + 7) / 2 = 6.50.
    EXPECT_TRUE(writer.totalReport()->endsWith(u"去头尾平均：6.50 再接再厉啊！"));
}

TEST_F(ReportTest, TrimmedAverageWithFewValidTimes)
{
    options.result = {false, true, true, false, false, false, false, false};
    add({DnfValue, PopValue, 12000, DnfValue});
    // One valid time leaves nothing to average once the best is dropped.
    EXPECT_TRUE(writer.totalReport()->endsWith(u"去头尾平均：DNF 不要灰心啊！ 稳定性：100%"));

    Session empty(options, QLocale::c());
    for (int i = 0; i < 4; ++i)
        empty.addAttempt(DnfValue, QString());
    const ReportWriter w(empty, options, dates);
    // Four DNFs leave no valid time, so the stability figure stays blank.
    EXPECT_TRUE(w.totalReport()->endsWith(u"去头尾平均：DNF 不要灰心啊！ 稳定性："));
}

TEST_F(ReportTest, TotalTimeEndsAtTheLastStartWhenItIsNotATime)
{
    options.result = {false, false, false, false, false, false, false, true};
    add({10000, 11000, 12000, DnfValue});
    // Attempt 1 started at 20:00:00, attempt 4 at 20:03:00.
    EXPECT_TRUE(writer.totalReport()->endsWith(u"\r\n共耗时3分"));
}

TEST_F(ReportTest, RoundAndTotalNeedFourAttempts)
{
    options.round = 12;
    add({10000, 11000, 12000});
    EXPECT_FALSE(writer.roundReport(1).has_value());
    EXPECT_FALSE(writer.totalReport().has_value());
    EXPECT_FALSE(writer.roundReport(2).has_value());  // no attempts in that row
    EXPECT_FALSE(writer.generateReport(2, 4, 0, 0, 0, 0).has_value());  // past the last attempt

    // A fourth attempt is enough: row 1 then reports the four recorded attempts although the round
    // size is 12.
    add({13000});
    const auto report = writer.roundReport(1);
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(report->contains(u"连续4次"));
}

TEST_F(ReportTest, EarlierCompleteRoundUsesItsOwnFigures)
{
    options.round = 4;
    options.result = {false, false, false, false, false, false, false, false};
    add({10000, 11000, 12000, 13000, 20000, 21000, 22000, 23000, 30000});
    // Row 2 covers attempts 5 to 8 and ignores the ninth; its average is (21 + 22) / 2 = 21.50.
    EXPECT_EQ(*writer.roundReport(2),
              u"连续4次还原三阶魔方by拓沃计时器(练习模式)\r\n"
              u"[5]      20.00+\r\n[6]      21.00\r\n[7]      22.00\r\n[8]      23.00-\r\n"
              u"去头尾平均：21.50");
}

TEST(formatTimeSpan, Spans)
{
    struct Case {
        int seconds;
        int ms;
        const char16_t *text;
    };
    const OleDate start = at(20, 15, 7);
    // Fractions of a second are dropped and zero units left out, so two days and five seconds
    // skips hours and minutes. Zero or negative spans give empty text.
    for (const Case c : {Case{0, 0, u""}, Case{0, 999, u""}, Case{45, 0, u"45秒"},
                         Case{45, 999, u"45秒"}, Case{60, 0, u"1分"}, Case{226, 0, u"3分46秒"},
                         Case{3600, 0, u"1小时"}, Case{3661, 0, u"1小时1分1秒"},
                         Case{86399, 0, u"23小时59分59秒"}, Case{86400, 0, u"1天"},
                         Case{2 * 86400 + 5, 0, u"2天5秒"}, Case{-5, 0, u""}}) {
        // OLE dates count days, so the offset in milliseconds is divided by 86,400,000.
        const OleDate end = start + (c.seconds * 1000.0 + c.ms) / 86400000.0;
        EXPECT_EQ(formatTimeSpan(start, end), QString::fromUtf16(c.text)) << c.seconds;
    }
}

}  // namespace
