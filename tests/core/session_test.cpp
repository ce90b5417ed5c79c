/*
 * Drives Session and compares what it would show. FakeView, a SessionListener, records chart
 * points, the running average, the mode lock and status-pane updates, while row and snapshot read
 * the result grid, the figures per round and the status texts. Attempts enter by addAttempt, or
 * for an import by storeAttempt, setAttemptCount and replayResults, and applyRoundSize regroups
 * recorded attempts. round(0) holds the figures of the whole session and round(r) for r from 1
 * those of the r-th group of roundSize attempts. The tests cover the grid layout, statistics and
 * their rounding, clearing, replay against direct recording, growth past 999 attempts, and running
 * sums against a recomputation.
 */
#include "printers.h"

#include <session/session.h>
#include <session/statistics.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace tovo;

namespace {

// x is the index among valid times counted from 0 and seconds the time in ms divided by 1000, so a
// DNF between two times leaves no gap in x.
struct Point {
    double x;
    double seconds;
    bool operator==(const Point &) const = default;
};

// Keeps what a window would show of the chart and the mode selector.
class FakeView : public SessionListener {
public:
    void chartCleared() override
    {
        points.clear();
        average = 0.0;
    }
    // avg is the average of the valid times in seconds, given with each point: 12.0 after 12, 13
    // and 11 s.
    void chartPointAdded(double x, double seconds, double avg) override
    {
        points.push_back({x, seconds});
        average = avg;
    }
    void modeLockChanged(bool locked) override { modeLocked = locked; }
    void statusPanesChanged() override { ++statusWrites; }

    std::vector<Point> points;
    double average = 0.0;
    bool modeLocked = false;
    int statusWrites = 0;
};

class SessionTest : public ::testing::Test {
protected:
    // session is already built when this runs, yet the round size of 4 still takes effect, so
    // Session reads options.round later than its constructor.
    void SetUp() override
    {
        options.round = 4;
        session.addListener(&view);
    }

    void add(std::initializer_list<ResultValue> values)
    {
        for (const ResultValue v : values)
            session.addAttempt(v, QStringLiteral("R U "));
    }

    // Row 0 lies above the rounds, which start at row 1; with a round size of 4 the columns are
    // the label, four attempts, best, worst, average and stability.
    QStringList row(int r) const
    {
        QStringList texts;
        for (int c = 0; c < session.grid().columnCount(); ++c)
            texts << session.grid().cell(c, r);
        return texts;
    }

    Options options;
    Session session{options, QLocale::c()};
    FakeView view;
};

TEST_F(SessionTest, StartsEmpty)
{
    session.updateStatistics();
    EXPECT_EQ(session.attemptCount(), 0);
    EXPECT_EQ(session.currentRound(), 1);
    EXPECT_EQ(session.status().fastest, u"最快");
    EXPECT_EQ(session.status().slowest, u"最慢");
    EXPECT_EQ(session.status().average, u"平均");
    EXPECT_EQ(session.status().stability, u"稳定性");
    EXPECT_FALSE(session.modeLocked());
}

TEST_F(SessionTest, RecordingKeepsListsCountsChartAndGrid)
{
    add({12000, 13000, DnfValue});
    EXPECT_EQ(session.roundValidTimes().values(), (std::vector<double>{12000, 13000}));
    EXPECT_EQ(session.sessionValidTimes().values(), (std::vector<double>{12000, 13000}));
    EXPECT_EQ(session.grid().rowCount(), 2);

    add({11000});
    EXPECT_EQ(session.roundValidTimes().values(), (std::vector<double>{12000, 13000, 11000}));
    EXPECT_EQ(session.sessionValidTimes().values(), (std::vector<double>{12000, 13000, 11000}));
    EXPECT_EQ(session.round(0).dnfs, 1u);
    EXPECT_EQ(session.round(1).dnfs, 1u);
    EXPECT_EQ(view.points, (std::vector<Point>{{0, 12.0}, {1, 13.0}, {2, 11.0}}));
    EXPECT_DOUBLE_EQ(view.average, 12.0);
    EXPECT_EQ(session.grid().rowCount(), 3);
    EXPECT_EQ(session.grid().cell(0, 2), u"第2轮");
    // Attempt cells show hundredths; best, worst and average come from the three valid times, and
    // stability 91.67% is 1 minus the sample deviation of 1000 ms over the 12000 ms mean.
    EXPECT_EQ(row(1).join(QLatin1Char('|')), u"第1轮|12.00|13.00|DNF|11.00|11.00|13.00|12.00|91.67%");
    // The fourth attempt filled round 1, so round 2 is current and its row already exists, and
    // recording has locked the mode selector.
    EXPECT_EQ(session.currentRound(), 2);
    EXPECT_TRUE(view.modeLocked);

    // A POP opening round 2 empties the round list but not the session's.
    add({PopValue});
    EXPECT_TRUE(session.roundValidTimes().empty());
    EXPECT_EQ(session.sessionValidTimes().size(), 3u);
    EXPECT_EQ(session.round(2).pops, 1u);
    EXPECT_EQ(session.round(0).pops, 1u);
    EXPECT_EQ(view.points.size(), 3u);
    EXPECT_EQ(session.grid().cell(1, 2), u"POP");
    // The new round's summary cells stay empty until it has a valid time.
    EXPECT_TRUE(session.grid().cell(5, 2).isEmpty());
}

TEST_F(SessionTest, LargestTimeIsStillAValidTime)
{
    add({999999999});
    EXPECT_EQ(view.points, (std::vector<Point>{{0, 999999.999}}));
    EXPECT_EQ(session.sessionValidTimes().size(), 1u);
    EXPECT_EQ(session.round(0).best, 999999999u);
}

TEST_F(SessionTest, StatisticsOfARound)
{
    options.round = 5;
    add({12345, 10987, 14501, 11003, 13320});
    const RoundFigures &r = session.round(1);
    EXPECT_EQ(r.best, 10987u);
    EXPECT_EQ(r.worst, 14501u);
    EXPECT_EQ(r.average, 12431u);
    EXPECT_NEAR(r.stdDev, 1517.15, 0.005);
    // Best 10987 ms shows as 10.98, so times are cut rather than rounded to hundredths; stability
    // 1 − 1517.15 / 12431 = 0.87795 shows as 87.8%, its trailing zero dropped.
    EXPECT_EQ(row(1).mid(6).join(QLatin1Char('|')), u"10.98|14.50|12.43|87.8%");
    EXPECT_EQ(session.status().fastest, u"最快10.98");
    EXPECT_EQ(session.status().slowest, u"最慢14.50");
    EXPECT_EQ(session.status().average, u"平均12.43");
    EXPECT_EQ(session.status().stability, u"稳定性87.8%");
}

TEST_F(SessionTest, StatisticsEdgeCases)
{
    struct Case {
        const char *name;
        std::vector<ResultValue> values;
        quint32 average;
        quint32 best;
        quint32 worst;
        const char16_t *stability;  // grid cell of round 1
    };
    // A DNF alone leaves every figure 0 and the stability cell empty. Averages round half to even:
    // 10000 and 10001 average 10000.5, kept as 10000, and 1 − 0.707 / 10000 shows 99.99%. With a 0
    // ms average no stability is shown in the grid or the status.
    const Case cases[] = {
        {"dnf_first_changes_nothing", {DnfValue}, 0, 0, 0, u""},
        {"single_time", {12000}, 12000, 12000, 12000, u"100%"},
        {"tie_goes_to_even", {10000, 10001}, 10000, 10000, 10001, u"99.99%"},
        {"dnf_ignored", {12000, DnfValue, 13000}, 12500, 12000, 13000, u"94.34%"},
        {"sub_millisecond_average_shows_no_stability", {0, 0}, 0, 0, 0, u""},
    };
    for (const Case &c : cases) {
        Session s(options, QLocale::c());
        for (const ResultValue v : c.values)
            s.addAttempt(v, QString());
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.round(1).average, c.average);
        EXPECT_EQ(s.round(1).best, c.best);
        EXPECT_EQ(s.round(1).worst, c.worst);
        EXPECT_EQ(s.round(0).average, c.average);
        EXPECT_EQ(s.grid().cell(8, 1), QString::fromUtf16(c.stability));
        if (c.average == 0) {
            EXPECT_EQ(s.status().stability, u"稳定性");
        }
    }
}

TEST_F(SessionTest, StatisticsTwiceChangeNothing)
{
    add({12000, 13000, 12500});
    const QStringList before = row(1);
    const RoundFigures figures = session.round(1);
    session.updateStatistics();
    EXPECT_EQ(row(1), before);
    EXPECT_EQ(session.round(1).average, figures.average);
    EXPECT_EQ(session.round(1).stdDev, figures.stdDev);
}

TEST_F(SessionTest, ClearResultsEmptiesEverything)
{
    struct Timer : SessionListener {
        void resultsCleared() override { ++resets; }
        int resets = 0;
    } timer;
    session.addListener(&timer);
    int &resets = timer.resets;
    add({12000, 13000, DnfValue, 11000, PopValue, 9000});
    // Abandoned and voided counts are raised as well, so the zero checks below cover them too.
    session.countAbandoned();
    session.countVoided();
    session.clearResults();

    EXPECT_EQ(resets, 1);
    EXPECT_EQ(session.attemptCount(), 0);
    EXPECT_EQ(session.currentRound(), 1);
    // Clearing keeps one round-1 row holding the label and eight empty cells rather than removing
    // it.
    EXPECT_EQ(session.grid().rowCount(), 2);
    EXPECT_EQ(row(1).join(QLatin1Char('|')), u"第1轮||||||||");
    EXPECT_TRUE(view.points.empty());
    EXPECT_FALSE(view.modeLocked);
    // Rounds 0 to 2 cover the session figures and both rounds the six attempts had filled or
    // begun.
    for (int r = 0; r <= 2; ++r) {
        const RoundFigures &f = session.round(r);
        EXPECT_EQ(f.abandoned + f.voided + f.pops + f.dnfs + f.average + f.best + f.worst, 0u);
        EXPECT_EQ(f.stdDev, 0.0);
    }
    EXPECT_EQ(session.sessionStdDev(), 0.0);
    EXPECT_TRUE(session.sessionValidTimes().empty());
    EXPECT_EQ(session.status().fastest, u"最快");

    // The next attempt takes number 1 again.
    add({15000});
    EXPECT_EQ(session.grid().cell(1, 1), u"15.00");
}

// Everything a window shows of a session, for comparing two sessions.
struct Snapshot {
    std::vector<QStringList> grid;
    // Per round: average, best, worst, pops, DNFs and standard deviation, as doubles so that one
    // array holds them all.
    std::vector<std::array<double, 6>> rounds;
    std::vector<Point> points;
    QStringList status;
    bool operator==(const Snapshot &) const = default;
};

Snapshot snapshot(const Session &s, const FakeView &view)
{
    Snapshot snap;
    for (int r = 0; r < s.grid().rowCount(); ++r) {
        QStringList texts;
        for (int c = 0; c < s.grid().columnCount(); ++c)
            texts << s.grid().cell(c, r);
        snap.grid.push_back(texts);
    }
    // Runs to rowCount inclusive: index 0 is the session, 1 to rowCount − 1 the shown rounds, and
    // the last index the round one past them, which must also agree.
    for (int r = 0; r <= s.grid().rowCount(); ++r) {
        const RoundFigures &f = s.round(r);
        snap.rounds.push_back({double(f.average), double(f.best), double(f.worst), double(f.pops),
                               double(f.dnfs), f.stdDev});
    }
    snap.points = view.points;
    snap.status = {s.status().fastest, s.status().slowest, s.status().average, s.status().stability};
    return snap;
}

// Twelve attempts recorded in one round of 12 and then regrouped must match the same attempts
// recorded with the new size from the start, in grid, figures, chart and status; size 12 checks
// that reapplying the size in force changes nothing.
TEST(SessionReplay, RoundSizeChangeGivesWhatSettlingOneByOneGives)
{
    const std::vector<ResultValue> values{12000, DnfValue, 13500, 11000, PopValue, 9000,
                                          15000, 14000, DnfValue, 12500, 13000, 11500};
    for (const int newSize : {4, 5, 12, 7}) {
        SCOPED_TRACE(newSize);
        Options optionsA;
        optionsA.round = 12;
        Session replayed(optionsA, QLocale::c());
        FakeView viewA;
        replayed.addListener(&viewA);
        for (const ResultValue v : values)
            replayed.addAttempt(v, QString());
        replayed.applyRoundSize(newSize);

        Options optionsB;
        optionsB.round = newSize;
        Session settled(optionsB, QLocale::c());
        FakeView viewB;
        settled.addListener(&viewB);
        for (const ResultValue v : values)
            settled.addAttempt(v, QString());

        EXPECT_EQ(replayed.roundSize(), newSize);
        EXPECT_EQ(replayed.currentRound(), settled.currentRound());
        EXPECT_TRUE(snapshot(replayed, viewA) == snapshot(settled, viewB));
    }
}

TEST(SessionReplay, TwelveAttemptsInRoundsOfFive)
{
    Options options;
    Session s(options, QLocale::c());
    // Attempt i + 1 takes 10000 + 100 × i ms, so attempts 11 and 12 are 11000 and 11100 ms and
    // fall in round 3 with rounds of 5; their average of 11050 shows as 11.05.
    for (int i = 0; i < 12; ++i)
        s.addAttempt(static_cast<ResultValue>(10000 + 100 * i), QString());
    s.applyRoundSize(5);
    EXPECT_EQ(s.grid().rowCount(), 4);
    EXPECT_EQ(s.grid().cell(0, 3), u"第3轮");
    EXPECT_EQ(s.grid().cell(1, 3), u"11.00");
    EXPECT_EQ(s.grid().cell(2, 3), u"11.10");
    EXPECT_TRUE(s.grid().cell(3, 3).isEmpty());
    EXPECT_EQ(s.grid().cell(6, 3), u"11.00");  // best of the two
    EXPECT_EQ(s.grid().cell(8, 3), u"11.05");  // average
    EXPECT_EQ(s.grid().cell(0, 4), QString());
    // applyRoundSize returns false when the size is already in force.
    EXPECT_FALSE(s.applyRoundSize(5));
}

TEST(SessionReplay, AppendedImportRecordsEachAttemptOnce)
{
    Options options;
    options.round = 4;
    Session s(options, QLocale::c());
    FakeView view;
    s.addListener(&view);
    s.addAttempt(12000, QString());
    s.addAttempt(DnfValue, QString());
    // An import appends two stored attempts and replays.
    s.storeAttempt(3, 11000, QStringLiteral("  R U2 \t"));
    s.storeAttempt(4, PopValue, QString());
    s.setAttemptCount(4);
    view.statusWrites = 0;
    // The chart gets points only for the valid times, so the DNF and POP add none, and the four
    // attempts fill round 1.
    s.replayResults();
    EXPECT_EQ(view.statusWrites, 1);  // told once, not after every attempt
    EXPECT_EQ(view.points, (std::vector<Point>{{0, 12.0}, {1, 11.0}}));
    EXPECT_EQ(s.round(0).dnfs, 1u);
    EXPECT_EQ(s.round(0).pops, 1u);
    EXPECT_EQ(s.currentRound(), 2);
    EXPECT_EQ(s.grid().rowCount(), 3);
    EXPECT_EQ(s.scramble(3), u"  R U2 \t");  // stored as given
}

TEST(SessionReplay, ImportBeforeTheRoundSizeIsSetTakesTheOption)
{
    Options options;
    options.round = 2;  // below the edit's range: taken as 4
    Session s(options, QLocale::c());
    for (int n = 1; n <= 5; ++n)
        s.storeAttempt(n, 10000, QString());
    s.setAttemptCount(5);
    s.replayResults();
    EXPECT_EQ(s.roundSize(), 4);
    EXPECT_EQ(s.currentRound(), 2);
    // Nine columns are the label, four attempts and four summary cells.
    EXPECT_EQ(s.grid().columnCount(), 9);
}

TEST(SessionCapacity, GrowsPastNineHundredNinetyNine)
{
    Options options;
    options.round = 4;
    Session s(options, QLocale::c());
    for (int i = 0; i < 2501; ++i)
        s.addAttempt(i % 10 == 0 ? DnfValue : static_cast<ResultValue>(10000 + i), QString());
    EXPECT_EQ(s.attemptCount(), 2501);
    // 2501 attempts in rounds of 4 fill 625 rounds and open round 626; the rows are those plus row
    // 0.
    EXPECT_EQ(s.currentRound(), 626);
    EXPECT_EQ(s.grid().rowCount(), 627);
    EXPECT_EQ(s.grid().cell(1, 626), u"DNF");
    EXPECT_EQ(s.grid().cell(4, 625), u"12.49");
    EXPECT_EQ(s.round(0).dnfs, 251u);
    EXPECT_EQ(s.time(2500), 12499u);
    // Numbers past the last attempt or round give 0 or an empty text.
    EXPECT_EQ(s.time(100000), 0u);
    EXPECT_TRUE(s.scramble(100000).isEmpty());
    EXPECT_EQ(s.round(100000).average, 0u);
}

// The running figures must be exactly what recomputing every figure from
// the stored results gives, down to the last bit.
TEST(SessionFigures, RunningSumsMatchRecomputingFromScratch)
{
    Options options;
    options.round = 7;
    Session s(options, QLocale::c());
    std::mt19937 rng(20261213);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<ResultValue> ms(1, 300000);

    for (int n = 1; n <= 3000; ++n) {
        const int k = kind(rng);
        // About a tenth each are DNF and POP, the rest 1 to 300000 ms.
        const ResultValue v = k == 0 ? DnfValue : k == 1 ? PopValue : ms(rng);
        s.addAttempt(v, QString());

        // Round of attempt n with rounds of 7: attempts 1 to 7 are round 1, and attempt 8 opens
        // round 2.
        const int round = (n - 1) / 7 + 1;
        std::vector<double> roundTimes;
        std::vector<double> sessionTimes;
        for (int i = 1; i <= n; ++i) {
            if (!isValidTime(s.time(i)))
                continue;
            sessionTimes.push_back(s.time(i));
            if ((i - 1) / 7 + 1 == round)
                roundTimes.push_back(s.time(i));
        }
        auto check = [&](const std::vector<double> &times, const RoundFigures &f, double stdDev) {
            if (times.empty())
                return;
            // Each time is an integer and the sum of squares stays under 3000 × 300000² = 2.7e14,
            // below 2^53, so both sums are exact in a double whatever the order of addition; the
            // exact comparisons then test only the formulas for mean, rounding and variance.
            double sum = 0.0;
            double sumSq = 0.0;
            double lo = times.front();
            double hi = times.front();
            for (const double t : times) {
                sum += t;
                sumSq += t * t;
                lo = std::min(lo, t);
                hi = std::max(hi, t);
            }
            const double count = static_cast<double>(times.size());
            ASSERT_EQ(f.average, static_cast<quint32>(roundHalfEven(sum / count))) << n;
            ASSERT_EQ(f.best, static_cast<quint32>(lo)) << n;
            ASSERT_EQ(f.worst, static_cast<quint32>(hi)) << n;
            if (times.size() > 1) {
                // Sample variance divides by n − 1; a result at or below 0, as with equal times,
                // gives a deviation of 0 instead of the root of a negative.
                const double variance = (sumSq - sum * sum / count) / (count - 1.0);
                ASSERT_EQ(stdDev, variance > 0.0 ? std::sqrt(variance) : 0.0) << n;
            }
        };
        check(roundTimes, s.round(round), s.round(round).stdDev);
        check(sessionTimes, s.round(0), s.sessionStdDev());
    }
}

TEST(Session, ScrambleIsStoredTrimmed)
{
    // Leading and trailing whitespace and control characters such as U+0001 and U+001F go, while
    // inner spaces stay.
    EXPECT_EQ(Session::trimScramble(QStringLiteral(" \t R U' F2 \r\n")), u"R U' F2");
    EXPECT_EQ(Session::trimScramble(QStringLiteral("不支持的魔方类型......")), u"不支持的魔方类型......");
    EXPECT_EQ(Session::trimScramble(QString(QChar(0x01)) + QStringLiteral("R\x1f")), u"R");
}

}  // namespace
