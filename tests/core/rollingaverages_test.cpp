/*
 * Tests RollingAverages, which keeps running Mo3, Ao5, Ao12, Ao50, Ao100 and Ao1000 figures, and
 * Session's split of attempts into grid cell runs. Table tests feed result lists through add and
 * compare the formatted current and best texts, and a worked example checks the exact window, sum
 * and count. A long random session is compared after every step with bruteForce, a plain
 * recomputation that sorts and trims each window. DNF and POP both count as non-times, and a
 * window holding more of them than it trims is a DNF.
 */
#include "printers.h"

#include <session/rollingaverages.h>
#include <session/session.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <vector>

using namespace tovo;

namespace tovo {
// Lets gtest show a RollingAverage as its attempt range followed by either DNF or sum/count.
inline void PrintTo(const RollingAverage &a, std::ostream *os)
{
    *os << "[" << a.first << ".." << a.last << "] "
        << (a.dnf ? std::string("DNF") : std::to_string(a.sum) + "/" + std::to_string(a.count));
}
}  // namespace tovo

namespace {

// Short names keep the tables below readable.
constexpr ResultValue D = DnfValue;
constexpr ResultValue P = PopValue;

// Expands runs of (value, count) into a flat list, so {{D, 2}, {12000, 10}} gives two DNFs and
// then ten 12000s.
std::vector<ResultValue> times(std::initializer_list<std::pair<ResultValue, int>> runs)
{
    std::vector<ResultValue> out;
    for (const auto &[value, count] : runs)
        out.insert(out.end(), static_cast<std::size_t>(count), value);
    return out;
}

struct TextCase {
    const char *name;
    AverageKind kind;
    std::vector<ResultValue> results;
    bool showMinute;
    const char16_t *current;
    const char16_t *best;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

class AverageTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(AverageTextTest, CurrentAndBest)
{
    const TextCase &c = GetParam();
    RollingAverages averages;
    for (const ResultValue v : c.results)
        averages.add(v);
    const AverageTexts texts = averageTexts(averages, c.showMinute);
    // The kind serves as the index into the per-kind arrays of averageTexts.
    const auto row = static_cast<std::size_t>(c.kind);
    EXPECT_EQ(texts.current[row], QString::fromUtf16(c.current));
    EXPECT_EQ(texts.best[row], QString::fromUtf16(c.best));
}

// In the first case, the window keeps 12340, 11000 and 13200, so 36540 / 3 = 12180, shown as
// 12.18. Mo3 trims nothing, so one DNF among its last three makes it a DNF. 30015 / 3 = 10005
// rounds up to 10.01, and 53000 / 3 = 17666.67 shows as 17.67.
INSTANTIATE_TEST_SUITE_P(
    Rules, AverageTextTest,
    ::testing::Values(
        // 12.34, 10.01, DNF, 11.00, 13.20: the best and the DNF are dropped.
        TextCase{"Ao5WorkedExample", AverageKind::Ao5, {12340, 10010, D, 11000, 13200}, false, u"12.18", u"12.18"},
        TextCase{"Ao5PopIsDnf", AverageKind::Ao5, {12340, 10010, P, 11000, 13200}, false, u"12.18", u"12.18"},
        TextCase{"Ao5TwoDnfs", AverageKind::Ao5, {12340, D, D, 11000, 13200}, false, u"DNF", u"DNF"},
        TextCase{"Ao5DnfAndPop", AverageKind::Ao5, {12340, P, D, 11000, 13200}, false, u"DNF", u"DNF"},
        TextCase{"Mo3LastThreeWithDnf", AverageKind::Mo3, {12340, 10010, D, 11000, 13200}, false, u"DNF", u"DNF"},
        TextCase{"Ao5NoDnfDropsBothEnds", AverageKind::Ao5, {9000, 12000, 11000, 10000, 30000}, false, u"11.00",
                 u"11.00"},
        TextCase{"Ao5EmptyUnderFive", AverageKind::Ao5, {12340, 10010, 11000, 13200}, false, u"", u""},
        TextCase{"Ao1000EmptyAt999", AverageKind::Ao1000, times({{10000, 999}}), false, u"", u""},
        // Averages round to the nearest hundredth, halves up; times are cut.
        TextCase{"Mo3HalfRoundsUp", AverageKind::Mo3, {10000, 10000, 10015}, false, u"10.01", u"10.01"},
        TextCase{"Mo3BelowHalfRoundsDown", AverageKind::Mo3, {10000, 10000, 10014}, false, u"10.00", u"10.00"},
        TextCase{"Mo3RoundsIntoAMinute", AverageKind::Mo3, {59995, 59995, 59995}, true, u"1:00.00", u"1:00.00"},
        TextCase{"Mo3SecondsWithoutOption", AverageKind::Mo3, {65432, 65432, 65432}, false, u"65.43", u"65.43"},
        TextCase{"Mo3RoundsToZero", AverageKind::Mo3, {1, 2, 3}, false, u"0.00", u"0.00"},
        // The best is the lowest window so far; DNF windows never win.
        TextCase{"Mo3BestIsEarlier", AverageKind::Mo3, {10000, 11000, 12000, 30000}, false, u"17.67", u"11.00"},
        TextCase{"Mo3BestAfterDnfWindows", AverageKind::Mo3, {D, 10000, 10000, 10000}, false, u"10.00", u"10.00"},
        TextCase{"Mo3BestStaysAfterDnf", AverageKind::Mo3, {10000, 10000, 10000, D}, false, u"DNF", u"10.00"},
        TextCase{"Ao12OneDnfIsTheWorst", AverageKind::Ao12, times({{D, 1}, {10000, 1}, {12000, 10}}), false,
                 u"12.00", u"12.00"},
        TextCase{"Ao12TwoDnfs", AverageKind::Ao12, times({{D, 2}, {12000, 10}}), false, u"DNF", u"DNF"},
        // Three attempts are dropped at each end of 50, five of 100, 50 of 1000.
        TextCase{"Ao50ThreeDnfs", AverageKind::Ao50, times({{1000, 3}, {D, 3}, {10000, 44}}), false, u"10.00",
                 u"10.00"},
        TextCase{"Ao50FourDnfs", AverageKind::Ao50, times({{D, 4}, {10000, 46}}), false, u"DNF", u"DNF"},
        TextCase{"Ao100FiveDnfs", AverageKind::Ao100, times({{P, 5}, {1000, 5}, {20000, 90}}), false, u"20.00",
                 u"20.00"},
        TextCase{"Ao100SixDnfs", AverageKind::Ao100, times({{P, 6}, {20000, 94}}), false, u"DNF", u"DNF"},
        TextCase{"Ao1000FiftyDnfs", AverageKind::Ao1000, times({{D, 50}, {1000, 50}, {30000, 900}}), false,
                 u"30.00", u"30.00"},
        TextCase{"Ao1000FiftyOneDnfs", AverageKind::Ao1000, times({{D, 51}, {30000, 949}}), false, u"DNF", u"DNF"}),
    [](const ::testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

TEST(RollingAveragesTest, WindowAndExactValueOfTheWorkedExample)
{
    RollingAverages averages;
    for (const ResultValue v : {5000u, 12340u, 10010u, DnfValue, 11000u, 13200u})
        averages.add(v);
    // The current Ao5 window is attempts 2 to 6. Dropping its DNF and its best, 10010, leaves a
    // sum of 36540 over 3, shown as 12180.
    const std::optional<RollingAverage> current = averages.current(AverageKind::Ao5);
    ASSERT_TRUE(current);
    EXPECT_EQ(*current, (RollingAverage{2, 6, false, 36540, 3}));
    EXPECT_EQ(current->shown(), 12180u);
    // The best is the earlier window 1..5: 5.00 and the DNF dropped.
    EXPECT_EQ(*averages.best(AverageKind::Ao5), (RollingAverage{1, 5, false, 12340 + 10010 + 11000, 3}));
}

TEST(RollingAveragesTest, Summary)
{
    RollingAverages averages;
    for (const ResultValue v : {12340u, 10010u, DnfValue, 11000u, 13200u})
        averages.add(v);
    // Each kind gets one line, kinds whose window is not yet full show "-", and the lines are
    // joined by CRLF with none after the last.
    EXPECT_EQ(averagesSummary(averages, false), QStringLiteral("mo3 当前 DNF 最佳 DNF\r\n"
                                                               "ao5 当前 12.18 最佳 12.18\r\n"
                                                               "ao12 当前 - 最佳 -\r\n"
                                                               "ao50 当前 - 最佳 -\r\n"
                                                               "ao100 当前 - 最佳 -\r\n"
                                                               "ao1000 当前 - 最佳 -"));
}

// The average of attempts first..last of `results` (numbered from 1),
// computed plainly: sort with DNFs last, count them, add the middle.
RollingAverage bruteForce(const std::vector<ResultValue> &results, int last, const AverageRule &rule)
{
    RollingAverage a;
    // For size 5 ending at attempt 6, the window is attempts 2 to 6.
    a.first = last - rule.size + 1;
    a.last = last;
    std::vector<quint64> window;
    int dnfs = 0;
    for (int n = a.first; n <= last; ++n) {
        const ResultValue v = results[static_cast<std::size_t>(n - 1)];
        dnfs += isValidTime(v) ? 0 : 1;
        // A non-time is stored as the largest quint64, so sorting puts it last, where the upper
        // trim drops it.
        window.push_back(isValidTime(v) ? v : ~quint64{0});
    }
    // Having more non-times than the trim makes the window a DNF before any sorting.
    if (dnfs > rule.trim) {
        a.dnf = true;
        return a;
    }
    std::sort(window.begin(), window.end());
    for (int i = rule.trim; i < rule.size - rule.trim; ++i)
        a.sum += static_cast<qint64>(window[static_cast<std::size_t>(i)]);
    // count is what remains after trimming both ends, for example 5 - 2 = 3 for Ao5.
    a.count = rule.size - 2 * rule.trim;
    return a;
}

// A long session recorded, replayed under changing round sizes and now and
// then cleared; after every step each current and best average equals the
// plain computation exactly.
TEST(RollingAveragesTest, EqualsBruteForceAfterEveryStep)
{
    Options options;
    // Starts with a round size of 12; the loop changes it at random later.
    options.round = 12;
    Session session(options, QLocale::c());
    std::mt19937 rng(20261213);

    std::vector<ResultValue> results;
    // Per kind, the plain average of the window ending at each attempt and
    // the best up to it.
    std::array<std::vector<RollingAverage>, AverageRules.size()> currents;
    // Index n - 1 of each vector is the expected state after n attempts. Entries below a kind's
    // window size hold defaults that check never reads.
    std::array<std::vector<std::optional<RollingAverage>>, AverageRules.size()> bests;

    // Compares the session with the expected vectors at the current count: no current or best
    // before a kind's window is full, and exact equality after.
    const auto check = [&](const char *step) {
        const int n = session.attemptCount();
        ASSERT_EQ(n, static_cast<int>(results.size()));
        for (std::size_t k = 0; k < AverageRules.size(); ++k) {
            const AverageRule &rule = AverageRules[k];
            const std::optional<RollingAverage> &current = session.averages().current(rule.kind);
            if (n < rule.size) {
                ASSERT_FALSE(current) << step << " n=" << n << ' ' << rule.size;
                ASSERT_FALSE(session.bestAverage(rule.kind)) << step << " n=" << n;
                continue;
            }
            ASSERT_TRUE(current) << step << " n=" << n;
            ASSERT_EQ(*current, currents[k][static_cast<std::size_t>(n - 1)]) << step << " n=" << n << ' ' << rule.size;
            ASSERT_EQ(session.bestAverage(rule.kind), bests[k][static_cast<std::size_t>(n - 1)])
                << step << " n=" << n << ' ' << rule.size;
        }
    };

    // Stretches with different shares of DNF and POP, so that the larger
    // windows swing around their trim, and narrow ranges of times for ties.
    std::uniform_int_distribution<int> percent(0, 99);
    int dnfShare = 5;
    ResultValue low = 9000;
    ResultValue high = 15000;
    // Every 250 steps a new stretch begins, with a DNF/POP share of 0 to 12 percent and a time
    // range that is at most 5 ms wide about 30% of the time, to force ties.
    for (int step = 0; step < 4000; ++step) {
        if (step % 250 == 0) {
            dnfShare = std::uniform_int_distribution<int>(0, 12)(rng);
            low = std::uniform_int_distribution<ResultValue>(1, 70000)(rng);
            high = low + std::uniform_int_distribution<ResultValue>(0, percent(rng) < 30 ? 5 : 20000)(rng);
        }
        const int roll = percent(rng);
        // About one step in a hundred clears everything, but only before step 1500, so enough
        // attempts are left at the end to fill the Ao1000 window.
        if (roll == 0 && step < 1500) {
            session.clearResults();
            results.clear();
            for (auto &c : currents)
                c.clear();
            for (auto &b : bests)
                b.clear();
            ASSERT_NO_FATAL_FAILURE(check("clear"));
            continue;
        }
        // A new round size must not change any average, so the expectations stay as they were.
        if (roll == 1) {
            session.applyRoundSize(std::uniform_int_distribution<int>(4, 800)(rng));
            ASSERT_NO_FATAL_FAILURE(check("round size"));
            continue;
        }

        const int kind = percent(rng);
        // A kind below half the share gives a POP, below the share a DNF, and otherwise a time in
        // [low, high].
        const ResultValue value = kind < dnfShare / 2          ? PopValue
                                  : kind < dnfShare            ? DnfValue
                                                               : std::uniform_int_distribution<ResultValue>(low, high)(rng);
        session.addAttempt(value, QString());
        results.push_back(value);
        const int n = static_cast<int>(results.size());
        for (std::size_t k = 0; k < AverageRules.size(); ++k) {
            const AverageRule &rule = AverageRules[k];
            // The best carries over from the previous attempt. The new window replaces it when
            // there is no best yet, or when it is not a DNF and the best is a DNF or has a larger
            // sum. Sums compare directly because a kind's count is fixed, and equal sums keep the
            // earlier window.
            std::optional<RollingAverage> best = bests[k].empty() ? std::nullopt : bests[k].back();
            RollingAverage current;
            if (n >= rule.size) {
                current = bruteForce(results, n, rule);
                if (!best || (!current.dnf && (best->dnf || current.sum < best->sum)))
                    best = current;
            }
            currents[k].push_back(current);
            bests[k].push_back(best);
        }
        ASSERT_NO_FATAL_FAILURE(check("add"));
    }
    // Clears stop at step 1500, and at least 1000 attempts must be reached so that the Ao1000
    // window is filled.
    EXPECT_GE(session.attemptCount(), 1000);  // the largest window was reached
}

struct CellRunCase {
    const char *name;
    int roundSize;
    int first;
    int last;
    std::vector<CellRun> runs;
};

void PrintTo(const CellRunCase &c, std::ostream *os)
{
    *os << c.name;
}

class CellRunTest : public ::testing::TestWithParam<CellRunCase> {};

TEST_P(CellRunTest, AttemptsToGridCells)
{
    const CellRunCase &c = GetParam();
    Options options;
    Session session(options, QLocale::c());
    // Only the round size decides how attempts first to last split into runs; no attempts are
    // added.
    session.applyRoundSize(c.roundSize);
    EXPECT_EQ(session.cellRuns(c.first, c.last), c.runs);
}

// As the expected runs show, each run is a round followed by the first and last position within
// it. With a round size of 4, attempts 3 to 9 cover positions 3 to 4 of round 1, all of round 2
// and position 1 of round 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, CellRunTest,
    ::testing::Values(CellRunCase{"WithinARound", 12, 2, 6, {{1, 2, 6}}},
                      CellRunCase{"AcrossRounds", 4, 3, 9, {{1, 3, 4}, {2, 1, 4}, {3, 1, 1}}},
                      CellRunCase{"WholeRoundEndingARow", 5, 6, 10, {{2, 1, 5}}},
                      CellRunCase{"OneAttempt", 4, 5, 5, {{2, 1, 1}}}),
    [](const ::testing::TestParamInfo<CellRunCase> &info) { return std::string(info.param.name); });

}  // namespace
