/*
 * Keeps a Session's results written to a HistoryStore as they change, and brings stored sessions
 * back into the Session. The recorder listens to the session: each change marks it dirty and, when
 * auto-save is on, flushes. A flush opens a store session when none is open yet, then writes every
 * attempt past m_written, plus round counts and summary figures, in one change. attemptChanged
 * lowers m_written so edited attempts are written again, and aboutToClear ends the store session
 * and forgets its id. restoreLatest and continueSession take a per-id lock file, then rebuild the
 * Session from the store with listening muted.
 */
#include "history/historyrecorder.h"

#include <QDir>
#include <QLockFile>

#include <cmath>

namespace tovo {

namespace {

std::vector<HistoryRoundCounts> countsOf(const Session &session)
{
    std::vector<HistoryRoundCounts> counts;
    // Only rounds with a nonzero abandoned or voided count are listed, so a session without such
    // marks writes an empty list.
    for (int r = 0; r < session.roundTableSize(); ++r) {
        const RoundFigures &figures = session.round(r);
        if (figures.abandoned != 0 || figures.voided != 0)
            counts.push_back({r, figures.abandoned, figures.voided});
    }
    return counts;
}

ResultValue shownAverage(const Session &session, AverageKind kind)
{
    const std::optional<RollingAverage> &best = session.bestAverage(kind);
    // A kind with no best average yet is written as 0.
    return best ? best->shown() : 0;
}

}  // namespace

HistoryFigures historyFigures(const Session &session)
{
    const RoundFigures &all = session.round(0);
    HistoryFigures f;
    f.attempts = session.attemptCount();
    f.dnfPop = static_cast<int>(all.dnfs + all.pops);
    f.best = all.best;
    f.average = all.average;
    f.stdDev = session.sessionStdDev();
    f.validCount = static_cast<int>(session.sessionValidTimes().size());
    f.validSum = std::llround(session.sessionValidTimes().sum());
    f.bestAo5 = shownAverage(session, AverageKind::Ao5);
    f.bestAo12 = shownAverage(session, AverageKind::Ao12);
    return f;
}

void rebuildSession(Session &session, const HistorySession &stored)
{
    // The session is cleared only when it holds attempts or marks. Stored attempts are then
    // numbered from 1 in their stored order, and the attempt count is set after all of them are
    // in.
    if (session.attemptCount() > 0 || session.round(0).abandoned != 0 || session.round(0).voided != 0)
        session.clearResults();
    int n = 0;
    for (const HistoryAttempt &attempt : stored.attempts) {
        ++n;
        session.storeAttempt(n, attempt.value, attempt.scramble, attempt.verdict);
        session.setStartStamp(n, attempt.start);
    }
    session.setAttemptCount(n);
    for (const HistoryRoundCounts &counts : stored.counts)
        session.setRoundCounts(counts.round, counts.abandoned, counts.voided);
    // The stored round size is clamped to the allowed range before use.
    if (!session.applyRoundSize(Options::RoundRange.clamp(stored.info.roundSize)))
        session.replayResults();
}

HistoryRecorder::HistoryRecorder(Session &session, HistoryStore *store, QString lockFolder, Clock now)
    : m_session(session), m_store(store), m_lockFolder(std::move(lockFolder)), m_now(std::move(now))
{
    m_session.addListener(this);
}

HistoryRecorder::~HistoryRecorder()
{
    m_session.removeListener(this);
}

void HistoryRecorder::setAutoSave(bool on)
{
    m_autoSave = on;
}

bool HistoryRecorder::sessionIsEmpty() const
{
    const RoundFigures &all = m_session.round(0);
    return m_session.attemptCount() == 0 && all.abandoned == 0 && all.voided == 0;
}

bool HistoryRecorder::hasUnwritten() const
{
    // Attempts past m_written always need writing. Otherwise a dirty state counts only with an
    // open store session or a nonempty timer session, so an untouched empty session never creates
    // a row.
    if (m_written < m_session.attemptCount())
        return true;
    return m_dirty && (m_id || !sessionIsEmpty());
}

std::optional<QString> HistoryRecorder::failed(const QString &error)
{
    // One message for a run of failures: the next success ends the run.
    if (!m_failing && m_report)
        m_report(error);
    m_failing = true;
    return error;
}

bool HistoryRecorder::lock(qint64 id)
{
    // With no lock folder, locking is off and every lock succeeds.
    if (m_lockFolder.isEmpty())
        return true;
    auto file = std::make_unique<QLockFile>(
        QDir(m_lockFolder).filePath(QStringLiteral("session-%1.lock").arg(id)));
    // Only a lock whose process is gone is stale, however long it was held.
    file->setStaleLockTime(0);
    // tryLock(0) fails at once rather than waiting. Assigning m_lock releases any lock held
    // before, which is why continueSession moves the old lock aside first.
    if (!file->tryLock(0))
        return false;
    m_lock = std::move(file);
    return true;
}

void HistoryRecorder::unlock()
{
    m_lock.reset();
}

std::optional<QString> HistoryRecorder::flush()
{
    if (!m_store || !hasUnwritten())
        return std::nullopt;
    if (!m_id) {
        HistorySessionInfo info;
        info.started = m_now();
        info.cubeKind = m_session.options().selectedCubeKind();
        info.mode = m_session.options().mode;
        // A round size of 0 falls back to the clamped round option, both here and in each change.
        info.roundSize = m_session.roundSize() != 0 ? m_session.roundSize()
                                                    : Options::RoundRange.clamp(m_session.options().round);
        const auto started = m_store->startSession(info);
        if (!started)
            return failed(started.error);
        m_id = *started.value;
        m_written = 0;
        // A new id is nobody else's: its lock is free.
        lock(*m_id);
    }

    HistoryChange change;
    const int count = m_session.attemptCount();
    // For example, with m_written 3 and count 5, attempts 4 and 5 are sent and firstAttempt is 4.
    change.firstAttempt = m_written + 1;
    change.attempts.reserve(static_cast<std::size_t>(count - m_written));
    for (int n = m_written + 1; n <= count; ++n) {
        // An attempt kept as a DNF or POP mark alone says so by its value.
        const ResultValue measured = m_session.measured(n);
        // Only a valid measured time keeps its verdict.
        const Verdict verdict = isValidTime(measured) ? m_session.verdict(n) : Verdict::None;
        change.attempts.push_back({measured, m_session.scramble(n), m_session.startStamp(n), verdict});
    }
    change.counts = countsOf(m_session);
    change.roundSize = m_session.roundSize() != 0 ? m_session.roundSize()
                                                  : Options::RoundRange.clamp(m_session.options().round);
    change.mode = m_session.options().mode;
    change.cubeKind = m_session.options().selectedCubeKind();
    change.figures = historyFigures(m_session);
    // On failure m_written and m_dirty keep their values, so the next flush retries the same
    // attempts.
    if (auto error = m_store->write(*m_id, change))
        return failed(*error);
    m_written = count;
    m_dirty = false;
    m_failing = false;
    return std::nullopt;
}

void HistoryRecorder::changed()
{
    // Muted while adopt rebuilds the session, so loading from the store does not mark anything
    // dirty.
    if (m_muted)
        return;
    m_dirty = true;
    if (m_autoSave)
        flush();
}

std::optional<QString> HistoryRecorder::saveAll()
{
    // Whoever asked tells the failure; the reporter stays quiet about it
    // and about the failures of the same run after it.
    m_failing = true;
    return flush();
}

void HistoryRecorder::modeChanged()
{
    changed();
}

void HistoryRecorder::attemptAdded(int)
{
    changed();
}

void HistoryRecorder::attemptChanged(int n)
{
    // Attempt n and those after it are written again, in one change, once
    // the replay that follows has derived the figures.
    if (!m_muted)
        m_written = std::min(m_written, std::max(n - 1, 0));
}

void HistoryRecorder::countsChanged()
{
    changed();
}

void HistoryRecorder::replayed()
{
    changed();
}

void HistoryRecorder::aboutToClear()
{
    if (m_muted)
        return;
    // With auto-save on, pending results are written before the store session is ended. An end
    // failure is reported, but the recorder still resets, so the next change opens a new store
    // session.
    if (m_autoSave)
        flush();
    if (m_id && m_store) {
        if (auto error = m_store->endSession(*m_id, m_now()))
            failed(*error);
    }
    unlock();
    m_id.reset();
    m_written = 0;
    m_dirty = false;
}

void HistoryRecorder::adopt(qint64 id, const HistorySession &stored)
{
    m_muted = true;
    rebuildSession(m_session, stored);
    m_muted = false;
    m_id = id;
    // The stored attempts are all counted as written, so none are sent again until something
    // changes.
    m_written = static_cast<int>(stored.attempts.size());
    m_dirty = false;
    m_failing = false;
}

HistoryResult<std::optional<HistorySessionInfo>> HistoryRecorder::restoreLatest()
{
    using Result = std::optional<HistorySessionInfo>;
    if (!m_store)
        return historySuccess<Result>(std::nullopt);
    const auto latest = m_store->latestOpenSession();
    if (!latest)
        return historyFailure<Result>(latest.error);
    if (!*latest.value)
        return historySuccess<Result>(std::nullopt);
    const qint64 id = **latest.value;
    // Another running copy holds it: this one starts its own.
    if (!lock(id))
        return historySuccess<Result>(std::nullopt);
    const auto loaded = m_store->loadSession(id);
    if (!loaded) {
        // Releases the lock taken for this id just above.
        unlock();
        return historyFailure<Result>(loaded.error);
    }
    adopt(id, *loaded.value);
    return historySuccess<Result>(loaded.value->info);
}

HistoryResult<HistorySessionInfo> HistoryRecorder::continueSession(qint64 id)
{
    if (!m_store)
        return historyFailure<HistorySessionInfo>(QStringLiteral("没有打开的历史记录"));
    // Continuing the session already open only reloads its info and changes nothing.
    if (m_id == id) {
        const auto loaded = m_store->loadSession(id);
        if (!loaded)
            return historyFailure<HistorySessionInfo>(loaded.error);
        return historySuccess(loaded.value->info);
    }
    // The present session is safe in the history before it leaves the timer.
    if (auto error = saveAll())
        return historyFailure<HistorySessionInfo>(*error);

    // The present lock is kept aside and put back on any failure below, so the present session
    // stays locked while it remains in the timer.
    std::unique_ptr<QLockFile> previous = std::move(m_lock);
    if (!lock(id)) {
        m_lock = std::move(previous);
        return historyFailure<HistorySessionInfo>(QStringLiteral("这个会话正由另一个运行中的计时器使用"));
    }
    const auto loaded = m_store->loadSession(id);
    // The present store session is ended only after the new one has loaded, so a failed load
    // leaves it open.
    if (loaded && m_id) {
        if (auto error = m_store->endSession(*m_id, m_now())) {
            m_lock = std::move(previous);
            return historyFailure<HistorySessionInfo>(*error);
        }
    }
    if (!loaded) {
        m_lock = std::move(previous);
        return historyFailure<HistorySessionInfo>(loaded.error);
    }
    previous.reset();
    adopt(id, *loaded.value);
    // Writing the row opens the session again.
    m_dirty = true;
    // The result is ignored; adopt has cleared m_failing, so a failure here still goes to the
    // reporter.
    flush();
    return historySuccess(loaded.value->info);
}

}  // namespace tovo
