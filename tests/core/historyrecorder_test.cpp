/*
 * Checks that HistoryRecorder copies each change of a Session into a SQLite history store as it
 * happens. Each change is one store write, a run of changes shares one started session, and a
 * session rebuilt from the store shows the same as the live one. FlakyStore wraps the real store
 * to count writes and to fail them on demand, and the fixture gives the recorder a clock read from
 * its now member and collects what it reports. Further tests cover clearing, importing, failed
 * writes, saving by hand, restoring after a restart and continuing an earlier session.
 */
#include "filetest.h"

#include <resultsfile/resultsfile.h>
#include <history/historyrecorder.h>
#include <history/sqlitehistorystore.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovo {
namespace {

// The real store, counting its writes and failing them on demand, as a
// full disk would.
class FlakyStore : public HistoryStore {
public:
    explicit FlakyStore(std::unique_ptr<SqliteHistoryStore> real) : m_real(std::move(real)) {}

    // While failing is set, startSession and write return the error without reaching the real
    // store or the counters, so the counts show only calls that reached it; every other call
    // passes straight through.
    HistoryResult<qint64> startSession(const HistorySessionInfo &info) override
    {
        if (failing) {
            HistoryResult<qint64> r;
            r.error = QStringLiteral("history.sqlite3: disk full");
            return r;
        }
        ++starts;
        return m_real->startSession(info);
    }
    std::optional<QString> write(qint64 id, const HistoryChange &change) override
    {
        if (failing)
            return QStringLiteral("history.sqlite3: disk full");
        ++writes;
        return m_real->write(id, change);
    }
    std::optional<QString> endSession(qint64 id, OleDate ended) override { return m_real->endSession(id, ended); }
    HistoryResult<std::optional<qint64>> latestOpenSession() override { return m_real->latestOpenSession(); }
    HistoryResult<HistorySession> loadSession(qint64 id) override { return m_real->loadSession(id); }
    HistoryResult<std::vector<HistorySessionInfo>> listSessions() override { return m_real->listSessions(); }
    HistoryResult<QStringList> cubeKinds() override { return m_real->cubeKinds(); }
    HistoryResult<std::vector<HistoryDay>> progress(const QString &kind) override { return m_real->progress(kind); }
    std::optional<QString> setNote(qint64 id, const QString &note) override { return m_real->setNote(id, note); }
    std::optional<QString> deleteSessions(const std::vector<qint64> &ids) override
    {
        return m_real->deleteSessions(ids);
    }

    // Public so tests can switch failure on and off and read the counts of started sessions and
    // writes directly.
    bool failing = false;
    int writes = 0;
    int starts = 0;

private:
    std::unique_ptr<SqliteHistoryStore> m_real;
};

// What a session shows, to compare a live session with a rebuilt one.
struct Shown {
    std::vector<HistoryAttempt> attempts;
    std::vector<HistoryRoundCounts> counts;
    HistoryFigures figures;
    int roundSize = 0;
    int currentRound = 0;
    std::vector<QString> cells;
    bool operator==(const Shown &) const = default;
};

// Collects everything a reader of the session could see, so == compares two sessions field by
// field. That is each attempt's measured value, scramble, start stamp and verdict, the rounds with
// a give-up or void, the figures, the round settings and every grid cell row by row.
Shown shown(const Session &s)
{
    Shown out;
    for (int n = 1; n <= s.attemptCount(); ++n)
        out.attempts.push_back({s.measured(n), s.scramble(n), s.startStamp(n), s.verdict(n)});
    for (int r = 0; r < s.roundTableSize(); ++r) {
        if (s.round(r).abandoned || s.round(r).voided)
            out.counts.push_back({r, s.round(r).abandoned, s.round(r).voided});
    }
    out.figures = historyFigures(s);
    out.roundSize = s.roundSize();
    out.currentRound = s.currentRound();
    for (int row = 1; row <= s.grid().rowCount(); ++row) {
        for (int column = 1; column <= s.grid().columnCount(); ++column)
            out.cells.push_back(s.grid().cell(column, row));
    }
    return out;
}

class HistoryRecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        auto opened = SqliteHistoryStore::open(m_dir.filePath(QStringLiteral("history.sqlite3")));
        ASSERT_TRUE(opened) << opened.error.toStdString();
        store = std::make_unique<FlakyStore>(std::move(*opened.value));
        options.round = 4;
        recorder = makeRecorder(session);
    }

    std::unique_ptr<HistoryRecorder> makeRecorder(Session &s)
    {
        // The clock returns the fixture's now, so session end times are known exactly; reported
        // texts go into reports for the tests to count.
        auto r = std::make_unique<HistoryRecorder>(s, store.get(), m_dir.path(), [this] { return now; });
        r->setReporter([this](const QString &text) { reports.append(text); });
        return r;
    }

    // Attempt n is started at a stamp with every bit of a double in use.
    int solve(ResultValue value, const QString &scramble = QStringLiteral("R U R' U'"),
              Verdict verdict = Verdict::None)
    {
        const int n = session.attemptCount() + 1;
        // n / 3e4 gives each attempt its own stamp, and these are not exact binary fractions, so
        // comparing a rebuilt session catches any rounding in the store.
        session.setStartStamp(n, 46082.5 + n / 3.0e4 + 1e-11);
        return session.addAttempt(value, verdict, scramble);
    }

    HistorySession stored()
    {
        const auto id = recorder->sessionId();
        EXPECT_TRUE(id);
        // Without a session id this loads id -1; the failure is flagged, and an empty
        // HistorySession comes back so callers still run.
        auto loaded = store->loadSession(id.value_or(-1));
        EXPECT_TRUE(loaded) << loaded.error.toStdString();
        return loaded ? *loaded.value : HistorySession{};
    }

    // A fresh session rebuilt from the store's copy shows what `session` shows.
    void expectRebuildsTheSame()
    {
        Options otherOptions = options;
        Session rebuilt(otherOptions, QLocale::c());
        rebuildSession(rebuilt, stored());
        EXPECT_EQ(shown(rebuilt), shown(session));
    }

    QTemporaryDir m_dir;
    std::unique_ptr<FlakyStore> store;
    Options options;
    Session session{options, QLocale::c()};
    std::unique_ptr<HistoryRecorder> recorder;
    OleDate now = 46082.75;
    QStringList reports;
};

TEST_F(HistoryRecorderTest, EveryChangeIsInTheStoreWhenTheCallReturns)
{
    struct Step {
        const char *name;
        std::function<void()> change;
    };
    // With a round size of 4, the fourth solve ends the first round and the fifth opens the
    // second. After the size changes to 5, attempts 6 and 7 are the +2 and the DNF, which later
    // setVerdict calls take back, while attempt 1 gains a +2.
    const std::vector<Step> steps{
        {"a time", [&] { solve(12345); }},
        {"a DNF", [&] { solve(DnfValue); }},
        {"a POP with an empty scramble", [&] { solve(PopValue, QString()); }},
        {"a give-up", [&] { session.countAbandoned(); }},
        {"a void", [&] { session.countVoided(); }},
        {"a round's last attempt", [&] { solve(9000); }},
        {"into the second round", [&] { solve(11000); }},
        {"a new round size", [&] { session.applyRoundSize(5); }},
        {"a give-up in round 1 of the new size", [&] { session.countAbandoned(); }},
        {"a +2", [&] { solve(1000, QStringLiteral("F"), Verdict::PlusTwo); }},
        {"a DNF that keeps its time", [&] { solve(8000, QStringLiteral("B"), Verdict::Dnf); }},
        {"a +2 given in round 1", [&] { session.setVerdict(1, Verdict::PlusTwo); }},
        {"the DNF taken back", [&] { session.setVerdict(7, Verdict::None); }},
        {"a +2 taken back", [&] { session.setVerdict(6, Verdict::None); }},
    };
    for (const Step &step : steps) {
        const int writes = store->writes;
        step.change();
        EXPECT_EQ(store->writes, writes + 1) << step.name;
        EXPECT_FALSE(recorder->hasUnwritten()) << step.name;
        expectRebuildsTheSame();
        // Stops at the first failing step and names it, so later steps are not judged against a
        // store already wrong.
        if (HasFailure())
            FAIL() << "after " << step.name;
    }
    EXPECT_EQ(store->starts, 1);
    // After every step only one session was started, the stored round size is 5, and attempt 1
    // keeps its 12345 value under the +2 given to it afterwards.
    EXPECT_EQ(stored().info.roundSize, 5);
    EXPECT_EQ(stored().attempts[0].verdict, Verdict::PlusTwo);
    EXPECT_EQ(stored().attempts[0].value, 12345u);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(HistoryRecorderTest, ClearingEndsTheSessionAndOnlyTheNextChangeOpensAnother)
{
    // Nothing recorded yet: a new round size or a clearing opens nothing.
    session.applyRoundSize(6);
    session.clearResults();
    EXPECT_EQ(store->starts, 0);
    EXPECT_EQ(recorder->sessionId(), std::nullopt);

    // The first attempt starts a session. Clearing then ends it at now, keeps its two attempts and
    // leaves no open session.
    solve(1000);
    solve(2000);
    const qint64 first = *recorder->sessionId();
    session.clearResults();
    EXPECT_EQ(recorder->sessionId(), std::nullopt);
    const auto ended = store->loadSession(first);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended.value->info.ended, now);
    EXPECT_EQ(ended.value->attempts.size(), 2u);
    EXPECT_EQ(*store->latestOpenSession().value, std::nullopt);

    // The next solve opens a new session that holds only this attempt.
    solve(3000);
    ASSERT_TRUE(recorder->sessionId());
    EXPECT_NE(*recorder->sessionId(), first);
    ASSERT_EQ(stored().attempts.size(), 1u);
    EXPECT_EQ(stored().attempts[0].value, 3000u);
}

TEST_F(HistoryRecorderTest, AnImportIsOneWriteOfAllItsAttempts)
{
    solve(1000);
    const QString path = m_dir.filePath(QStringLiteral("import.txt"));
    QByteArray lines;
    // Fifty lines of value@scramble@ with CRLF endings, holding values 10000 to 10049.
    for (int n = 0; n < 50; ++n)
        lines += QByteArray::number(10000 + n) + "@R U F@\r\n";
    putFile(path, lines);
    const DateTimeFormat format = DateTimeFormat::forLocale(QLocale::c());
    const int writes = store->writes;
    // Appending all fifty is one write, so the store holds the earlier attempt plus fifty: 51.
    ASSERT_EQ(importResults(path, session, format, ImportMode::Append), std::nullopt);
    EXPECT_EQ(store->writes, writes + 1);
    EXPECT_EQ(stored().attempts.size(), 51u);
    expectRebuildsTheSame();

    // Replacing ends this history session and starts another with the file.
    const qint64 before = *recorder->sessionId();
    // Replace ends the present session, setting its ended stamp, and starts one that holds only
    // the file's 50.
    ASSERT_EQ(importResults(path, session, format, ImportMode::Replace), std::nullopt);
    EXPECT_NE(*recorder->sessionId(), before);
    EXPECT_EQ(stored().attempts.size(), 50u);
    EXPECT_TRUE(store->loadSession(before).value->info.ended);
}

TEST_F(HistoryRecorderTest, AFailedWriteKeepsTheAttemptReportsOnceAndIsWrittenLater)
{
    solve(1000);
    // From here on writes fail: the next three changes stay in the session, the reporter is called
    // only for the first failure, and the store keeps its single attempt.
    store->failing = true;
    solve(2000);
    solve(3000);
    session.countVoided();
    EXPECT_EQ(session.attemptCount(), 3);
    EXPECT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.value(0).contains(QStringLiteral("disk full")));
    EXPECT_TRUE(recorder->hasUnwritten());
    EXPECT_EQ(stored().attempts.size(), 1u);

    // Asked for while the disk is still full: the caller is told.
    EXPECT_NE(recorder->saveAll(), std::nullopt);
    EXPECT_EQ(reports.size(), 1);

    // Once writes succeed again, the next change also carries every earlier unwritten change, so
    // the rebuilt session matches.
    store->failing = false;
    solve(4000);
    EXPECT_FALSE(recorder->hasUnwritten());
    expectRebuildsTheSame();
}

TEST_F(HistoryRecorderTest, WithoutAutomaticSavingOnlySaveAllWrites)
{
    // With automatic saving off, nothing reaches the store until saveAll, not even a session
    // start; saveAll then writes every pending change at once, and a second saveAll with nothing
    // pending writes nothing.
    recorder->setAutoSave(false);
    solve(1000);
    session.countAbandoned();
    solve(2000);
    EXPECT_EQ(store->starts + store->writes, 0);
    EXPECT_TRUE(recorder->hasUnwritten());
    EXPECT_EQ(recorder->saveAll(), std::nullopt);
    EXPECT_FALSE(recorder->hasUnwritten());
    EXPECT_EQ(store->writes, 1);
    expectRebuildsTheSame();
    EXPECT_EQ(recorder->saveAll(), std::nullopt);
    EXPECT_EQ(store->writes, 1);
}

TEST_F(HistoryRecorderTest, RestoresTheOpenSessionUnlessAnotherCopyHoldsIt)
{
    for (const ResultValue v : {1000u, DnfValue, 3000u, 4000u, 5000u})
        solve(v);
    session.countAbandoned();
    const qint64 id = *recorder->sessionId();

    // This copy still runs: another one starts a session of its own.
    {
        Options otherOptions = options;
        Session other(otherOptions, QLocale::c());
        auto second = makeRecorder(other);
        const auto restored = second->restoreLatest();
        ASSERT_TRUE(restored);
        EXPECT_EQ(*restored.value, std::nullopt);
        EXPECT_EQ(other.attemptCount(), 0);
    }

    // This copy is gone: the next start takes the session back.
    const Shown before = shown(session);
    // With the first recorder destroyed, a third one restores the session by its id.
    recorder.reset();
    Options nextOptions = options;
    // The round size of 12 in the new options does not show: the restored session shows the stored
    // round size of 4 and all earlier results.
    nextOptions.round = 12;
    Session next(nextOptions, QLocale::c());
    auto third = makeRecorder(next);
    const auto restored = third->restoreLatest();
    ASSERT_TRUE(restored) << restored.error.toStdString();
    ASSERT_TRUE(*restored.value);
    EXPECT_EQ((*restored.value)->id, id);
    EXPECT_EQ(third->sessionId(), id);
    EXPECT_EQ(shown(next), before);
    EXPECT_FALSE(third->hasUnwritten());

    // And timing goes on into it.
    next.setStartStamp(6, 46083.0);
    // The restored recorder keeps writing into the same stored session, which now has six
    // attempts.
    next.addAttempt(6000, QStringLiteral("F"));
    EXPECT_EQ(store->loadSession(id).value->attempts.size(), 6u);
}

TEST_F(HistoryRecorderTest, ContinuingAStoredSessionEndsThePresentOneFirst)
{
    solve(1000);
    solve(2000);
    const qint64 old = *recorder->sessionId();
    const Shown oldShown = shown(session);
    session.clearResults();
    solve(7000);
    const qint64 present = *recorder->sessionId();
    recorder->setAutoSave(false);
    solve(8000);  // not in the history yet

    // Continuing first ends the present session, writing its unwritten 8000 so that it keeps two
    // attempts. It then loads the old session into the live one and makes it the latest open
    // session again.
    const auto continued = recorder->continueSession(old);
    ASSERT_TRUE(continued) << continued.error.toStdString();
    EXPECT_EQ(continued.value->id, old);
    EXPECT_EQ(shown(session), oldShown);
    EXPECT_EQ(recorder->sessionId(), old);
    const auto left = store->loadSession(present);
    EXPECT_TRUE(left.value->info.ended);
    EXPECT_EQ(left.value->attempts.size(), 2u);
    EXPECT_EQ(*store->latestOpenSession().value, old);

    // An id with no stored session fails and leaves both the recorder's session id and the live
    // session as they were.
    EXPECT_FALSE(recorder->continueSession(424242));
    EXPECT_EQ(recorder->sessionId(), old);
    EXPECT_EQ(shown(session), oldShown);
}

}  // namespace
}  // namespace tovo
