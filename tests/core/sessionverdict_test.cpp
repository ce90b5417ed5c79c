#include "printers.h"

#include <session/session.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace tovo;

namespace {

struct Entry {
    ResultValue measured;
    Verdict verdict;
};

// What a session shows and keeps, the grid's attempt cells apart: the
// figures of every round, the status texts, the rolling averages and the
// chart's points.
class Shown : public SessionListener {
public:
    void chartCleared() override { points.clear(); }
    void chartPointAdded(double, double seconds, double) override { points.push_back(seconds); }
    void attemptChanged(int n) override { changed.push_back(n); }
    void replayed() override { ++replays; }

    std::vector<double> points;
    std::vector<int> changed;
    int replays = 0;
};

struct Snapshot {
    std::vector<quint32> figures;
    QStringList status;
    QString averages;
    std::vector<double> points;
    bool operator==(const Snapshot &) const = default;
};

Snapshot snapshot(const Session &s, const Shown &shown)
{
    Snapshot out;
    for (int r = 0; r < s.roundTableSize(); ++r) {
        const RoundFigures &f = s.round(r);
        out.figures.insert(out.figures.end(), {f.average, f.best, f.worst, f.dnfs, f.pops});
    }
    const StatusTexts t = s.status();
    out.status = {t.fastest, t.slowest, t.average, t.stability};
    out.averages = s.averagesSummary();
    out.points = shown.points;
    return out;
}

QStringList attemptCells(const Session &s)
{
    QStringList cells;
    for (int n = 1; n <= s.attemptCount(); ++n)
        cells << s.grid().cell((n - 1) % s.roundSize() + 1, (n - 1) / s.roundSize() + 1);
    return cells;
}

class SessionVerdictTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        options.round = 4;
        session.addListener(&shown);
        plain.addListener(&plainShown);
    }

    // The same attempts into `session` with their verdicts and into `plain`
    // as the values they count as.
    void add(const std::vector<Entry> &entries)
    {
        for (const Entry &e : entries) {
            session.addAttempt(e.measured, e.verdict, QStringLiteral("R U"));
            plain.addAttempt(finalValue(e.measured, e.verdict), QStringLiteral("R U"));
        }
    }

    Options options;
    Session session{options, QLocale::c()};
    Session plain{options, QLocale::c()};
    Shown shown;
    Shown plainShown;
};

// A +2 counts with its final time in every figure, the rolling averages
// and the chart, as if that time had been measured; only its cell says +.
TEST_F(SessionVerdictTest, PlusTwoCountsWithItsFinalTimeEverywhere)
{
    add({{10000, Verdict::None}, {1000, Verdict::PlusTwo}, {12000, Verdict::None}, {9000, Verdict::Dnf},
         {58999, Verdict::PlusTwo}, {8000, Verdict::None}, {7000, Verdict::Pop}});
    EXPECT_EQ(snapshot(session, shown), snapshot(plain, plainShown));
    EXPECT_EQ(attemptCells(session),
              (QStringList{QStringLiteral("10.00"), QStringLiteral("3.00+"), QStringLiteral("12.00"), QStringLiteral("DNF"), QStringLiteral("60.99+"), QStringLiteral("8.00"), QStringLiteral("POP")}));
    EXPECT_EQ(session.round(1).best, 3000u);
    EXPECT_EQ(session.time(2), 3000u);
    EXPECT_EQ(session.measured(2), 1000u);
    EXPECT_EQ(session.verdict(2), Verdict::PlusTwo);
    // A DNF keeps its measured time; it counts as DNF.
    EXPECT_EQ(session.measured(4), 9000u);
    EXPECT_EQ(session.time(4), DnfValue);
}

// A verdict changed afterwards leaves everything as if the attempt had had
// it from the start, in an earlier round too; the listeners hear which
// attempt changed before the replay.
TEST_F(SessionVerdictTest, ChangedVerdictRederivesEverything)
{
    const std::vector<Entry> entries{{10000, Verdict::None}, {1000, Verdict::None},  {12000, Verdict::None},
                                     {9000, Verdict::Dnf},   {11000, Verdict::None}, {8000, Verdict::None}};
    for (const Entry &e : entries)
        session.addAttempt(e.measured, e.verdict, QString());
    struct Change {
        int n;
        Verdict verdict;
    };
    const Change changes[] = {{2, Verdict::PlusTwo}, {4, Verdict::None}, {6, Verdict::Dnf}, {2, Verdict::None}};
    std::vector<Entry> expected = entries;
    for (const Change &c : changes) {
        const int replays = shown.replays;
        ASSERT_TRUE(session.setVerdict(c.n, c.verdict)) << c.n;
        expected[static_cast<std::size_t>(c.n - 1)].verdict = c.verdict;
        EXPECT_EQ(shown.changed.back(), c.n);
        EXPECT_EQ(shown.replays, replays + 1);

        Session fresh(options, QLocale::c());
        Shown freshShown;
        fresh.addListener(&freshShown);
        for (const Entry &e : expected)
            fresh.addAttempt(e.measured, e.verdict, QString());
        EXPECT_EQ(snapshot(session, shown), snapshot(fresh, freshShown)) << c.n;
        EXPECT_EQ(attemptCells(session), attemptCells(fresh)) << c.n;
    }
    // A DNF turned back into a time shows the time it kept.
    EXPECT_EQ(session.grid().cell(4, 1), u"9.00");
    // A new round size replays with the verdicts.
    session.applyRoundSize(5);
    EXPECT_EQ(session.verdict(6), Verdict::Dnf);
    EXPECT_EQ(session.grid().cell(1, 2), u"DNF");
}

// What may not change: an attempt not recorded, the verdict it has, a DNF
// or POP stored without a time, and in competition mode a second DNF or POP
// in a round.
TEST_F(SessionVerdictTest, RefusedChangesLeaveTheSessionAsItWas)
{
    options.mode = Mode::Competition;
    session.addAttempt(10000, Verdict::Dnf, QString());
    session.addAttempt(11000, Verdict::None, QString());
    session.addAttempt(DnfValue, QString());  // a DNF read from a file
    session.addAttempt(12000, Verdict::None, QString());
    session.addAttempt(13000, Verdict::None, QString());
    const QStringList before = attemptCells(session);
    const int replays = shown.replays;

    EXPECT_EQ(session.verdictRefusal(2, Verdict::Dnf), QStringLiteral("比赛模式下每轮只允许一次POP/DNF"));
    EXPECT_FALSE(session.setVerdict(2, Verdict::Dnf));
    EXPECT_FALSE(session.setVerdict(2, Verdict::Pop));
    EXPECT_FALSE(session.setVerdict(2, Verdict::None));
    EXPECT_FALSE(session.setVerdict(3, Verdict::None));
    EXPECT_FALSE(session.setVerdict(0, Verdict::PlusTwo));
    EXPECT_FALSE(session.setVerdict(6, Verdict::PlusTwo));
    EXPECT_EQ(attemptCells(session), before);
    EXPECT_EQ(shown.replays, replays);
    EXPECT_TRUE(shown.changed.empty());

    // +2 is no DNF; the DNF may turn into a POP; another round is free.
    EXPECT_TRUE(session.setVerdict(2, Verdict::PlusTwo));
    EXPECT_TRUE(session.setVerdict(1, Verdict::Pop));
    EXPECT_TRUE(session.setVerdict(5, Verdict::Dnf));
    // The round's other DNF, read from a file, still counts.
    EXPECT_TRUE(session.setVerdict(1, Verdict::None));
    EXPECT_FALSE(session.setVerdict(4, Verdict::Dnf));
    EXPECT_EQ(session.attemptText(1), QStringLiteral("10.00"));
}

}  // namespace
