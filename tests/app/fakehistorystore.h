/*
 * Keeps sessions in an ordered map under ids handed out from 1 upward, and answers the
 * HistoryStore calls from that map, so tests can drive a page or window without a database. add
 * and startSession both take the next id. listSessions sorts the newest start first, cubeKinds
 * gives each kind once, and progress folds one kind's sessions into per-day figures. noteCalls
 * counts every setNote call, whether it succeeds or not.
 */
#pragma once

#include <history/historystore.h>

#include <algorithm>
#include <map>

namespace tovo::testing {

// The history in memory: sessions by id, their per-day progress worked out
// from the rows as the real store does. `failure`, when set, makes every
// call fail with that text; `loadFailure` only loading a session.
class FakeHistoryStore : public HistoryStore {
public:
    // Adds a closed session with its attempts; the figures are given.
    qint64 add(HistorySessionInfo info, std::vector<HistoryAttempt> attempts = {})
    {
        // The id is read before the increment, so the first session gets 1 and the next 2. Ids are
        // never reused, even after deleteSessions erases a row.
        info.id = m_nextId++;
        m_sessions[info.id] = HistorySession{std::move(info), std::move(attempts), {}};
        // m_nextId has already moved on, so the id just assigned is one less.
        return m_nextId - 1;
    }
    bool has(qint64 id) const { return m_sessions.contains(id); }
    // std::map::at throws std::out_of_range for an unknown id, so callers check has first.
    const HistorySessionInfo &info(qint64 id) const { return m_sessions.at(id).info; }

    // Goes through add, so a started session is listed like any other. This call never fails, even
    // when failure is set.
    HistoryResult<qint64> startSession(const HistorySessionInfo &info) override { return {add(info), {}}; }
    // Nothing is recorded; the call only returns failure, which is nullopt when it is unset.
    std::optional<QString> write(qint64, const HistoryChange &) override { return failure; }
    std::optional<QString> endSession(qint64, OleDate) override { return failure; }
    // Never reports an open session, so a window built on this store has nothing to restore at
    // start-up.
    HistoryResult<std::optional<qint64>> latestOpenSession() override { return {std::optional<qint64>(), {}}; }

    HistoryResult<HistorySession> loadSession(qint64 id) override
    {
        // failure wins over loadFailure when both are set.
        if (failure || loadFailure)
            return {std::nullopt, failure ? *failure : *loadFailure};
        if (!has(id))
            return {std::nullopt, QStringLiteral("no session %1").arg(id)};
        return {m_sessions.at(id), {}};
    }

    HistoryResult<std::vector<HistorySessionInfo>> listSessions() override
    {
        if (failure)
            return {std::nullopt, *failure};
        std::vector<HistorySessionInfo> rows;
        for (const auto &[id, session] : m_sessions)
            rows.push_back(session.info);
        // Descending by start, so row 0 is the newest. std::sort is not stable, so equal starts
        // come out in no fixed order.
        std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.started > b.started; });
        return {std::move(rows), {}};
    }

    HistoryResult<QStringList> cubeKinds() override
    {
        if (failure)
            return {std::nullopt, *failure};
        QStringList kinds;
        for (const auto &[id, session] : m_sessions) {
            // Kinds keep the order of their first appearance by id, which is the order of the add
            // calls, not the order of their dates.
            if (!kinds.contains(session.info.cubeKind))
                kinds << session.info.cubeKind;
        }
        return {kinds, {}};
    }

    HistoryResult<std::vector<HistoryDay>> progress(const QString &cubeKind) override
    {
        if (failure)
            return {std::nullopt, *failure};
        // Both maps are keyed by date, so the days come out oldest first.
        std::map<QDate, HistoryDay> days;
        std::map<QDate, qint64> sums;
        // Zero means no figure. lower(0, 12000) gives 12000 and lower(11000, 12000) gives 11000,
        // so an unset figure never drags a day's best down to zero.
        const auto lower = [](ResultValue a, ResultValue b) { return a == 0 ? b : b == 0 ? a : std::min(a, b); };
        for (const auto &[id, session] : m_sessions) {
            const HistorySessionInfo &info = session.info;
            if (info.cubeKind != cubeKind)
                continue;
            const QDate date = fromOleDate(info.started).date();
            HistoryDay &day = days[date];
            day.day = date;
            day.best = lower(day.best, info.figures.best);
            day.bestAo5 = lower(day.bestAo5, info.figures.bestAo5);
            day.bestAo12 = lower(day.bestAo12, info.figures.bestAo12);
            day.validCount += info.figures.validCount;
            // The sums are kept apart and divided only once every session is counted, so the mean
            // weights solves, not sessions. Twelve solves summing 156000 and twelve summing 144000
            // give 300000 / 24 = 12500.
            sums[date] += info.figures.validSum;
        }
        std::vector<HistoryDay> out;
        for (auto &[date, day] : days) {
            // A day with no valid solve gets 0 instead of a division by zero.
            day.mean = day.validCount > 0 ? double(sums[date]) / day.validCount : 0.0;
            out.push_back(day);
        }
        return {std::move(out), {}};
    }

    std::optional<QString> setNote(qint64 id, const QString &note) override
    {
        // Counted before the failure check, so a failing call still counts. Only a note that the
        // page itself refuses leaves the count at zero.
        ++noteCalls;
        if (failure)
            return failure;
        // at throws for an id that was never added or was already deleted.
        m_sessions.at(id).info.note = note;
        return std::nullopt;
    }

    std::optional<QString> deleteSessions(const std::vector<qint64> &ids) override
    {
        if (failure)
            return failure;
        // erase ignores ids it does not hold, so an unknown or repeated id is not an error.
        for (const qint64 id : ids)
            m_sessions.erase(id);
        return std::nullopt;
    }

    std::optional<QString> failure;
    std::optional<QString> loadFailure;
    // Incremented by every setNote call, including the ones that fail.
    int noteCalls = 0;

private:
    // Ordered by id, so every loop over it follows the order of the add calls.
    std::map<qint64, HistorySession> m_sessions;
    qint64 m_nextId = 1;
};

}  // namespace tovo::testing
