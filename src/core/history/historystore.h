#pragma once

#include "base/datetimetext.h"
#include "session/resultvalue.h"
#include "session/verdict.h"
#include "settings/options.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace tovo {

// One recorded attempt as the history keeps it: the value as measured (a
// time in milliseconds, or DnfValue or PopValue for an attempt kept without
// a time), the verdict on it, the scramble text exactly as the session
// holds it and the start stamp. It counts as finalValue(value, verdict).
struct HistoryAttempt {
    ResultValue value = 0;
    QString scramble;
    OleDate start = 0.0;
    Verdict verdict = Verdict::None;
    bool operator==(const HistoryAttempt &) const = default;
};

// The given-up and voided counts the session keeps under a round number;
// round 0 holds the whole session's.
struct HistoryRoundCounts {
    int round = 0;
    quint32 abandoned = 0;
    quint32 voided = 0;
    bool operator==(const HistoryRoundCounts &) const = default;
};

// The figures of a whole session that the history page lists, kept with
// the session row and brought up to date in the transaction that writes
// its attempts. Values are ResultValues: 0 when there is none yet, DnfValue
// for an average that is DNF.
struct HistoryFigures {
    int attempts = 0;
    int dnfPop = 0;             // DNF and POP attempts together
    ResultValue best = 0;       // best single
    ResultValue average = 0;    // the grid's "平均" of the whole session
    double stdDev = 0.0;        // what the session's stability is computed from
    int validCount = 0;         // attempts with a time
    qint64 validSum = 0;        // their times added, in ms (time spent solving)
    ResultValue bestAo5 = 0;
    ResultValue bestAo12 = 0;
    bool operator==(const HistoryFigures &) const = default;
};

// A session row.
struct HistorySessionInfo {
    qint64 id = 0;
    OleDate started = 0.0;
    std::optional<OleDate> ended;  // nothing while the session is open
    QString cubeKind;              // the cube kind's text, as the options list it
    Mode mode = Mode::Practice;
    int roundSize = 12;
    QString note;
    HistoryFigures figures;
};

// A whole session: its row, attempts 1.. in order and its counts.
struct HistorySession {
    HistorySessionInfo info;
    std::vector<HistoryAttempt> attempts;
    std::vector<HistoryRoundCounts> counts;
};

// One change of an open session, written in one transaction: attempts from
// number `firstAttempt` on are replaced by `attempts` (so a settled attempt
// is one entry at its number, an import every new one), the counts replace
// all counts, and the row takes the round size, mode and figures.
struct HistoryChange {
    int firstAttempt = 1;
    std::vector<HistoryAttempt> attempts;
    std::vector<HistoryRoundCounts> counts;
    int roundSize = 12;
    Mode mode = Mode::Practice;
    QString cubeKind;
    HistoryFigures figures;
};

// One day of one cube kind on the progress chart, from the per-session
// figures of the sessions started that day.
struct HistoryDay {
    QDate day;
    ResultValue best = 0;      // best single of the day
    double mean = 0.0;         // mean of the day's valid times, in ms
    int validCount = 0;
    ResultValue bestAo5 = 0;   // 0 when no session of the day had one
    ResultValue bestAo12 = 0;
};

// Either a value or the text of what went wrong, naming the file.
template <typename T>
struct HistoryResult {
    std::optional<T> value;
    QString error;
    explicit operator bool() const { return value.has_value(); }
};

template <typename T>
HistoryResult<T> historyFailure(QString error)
{
    HistoryResult<T> result;
    result.error = std::move(error);
    return result;
}

template <typename T>
HistoryResult<T> historySuccess(T value)
{
    HistoryResult<T> result;
    result.value = std::move(value);
    return result;
}

// Where sessions and their attempts are kept. Every call is one transaction:
// it is written whole or not at all, and a failure leaves what was stored
// before as it was. Errors name the file and the reason.
class HistoryStore {
public:
    virtual ~HistoryStore() = default;

    // Opens a new session and returns its id.
    virtual HistoryResult<qint64> startSession(const HistorySessionInfo &info) = 0;
    virtual std::optional<QString> write(qint64 id, const HistoryChange &change) = 0;
    // Marks a session ended (it is kept).
    virtual std::optional<QString> endSession(qint64 id, OleDate ended) = 0;
    // The newest session that was not ended, if any.
    virtual HistoryResult<std::optional<qint64>> latestOpenSession() = 0;
    virtual HistoryResult<HistorySession> loadSession(qint64 id) = 0;

    // Every session's row with its figures, newest first; no attempt is read.
    virtual HistoryResult<std::vector<HistorySessionInfo>> listSessions() = 0;
    // The cube kinds that sessions were solved with, for the chart's choice.
    virtual HistoryResult<QStringList> cubeKinds() = 0;
    // Per day, oldest first, for sessions of one cube kind; one query over
    // the session rows.
    virtual HistoryResult<std::vector<HistoryDay>> progress(const QString &cubeKind) = 0;
    // A free-text note: at most 200 characters and no line break, else an
    // error and nothing changes.
    virtual std::optional<QString> setNote(qint64 id, const QString &note) = 0;
    // Deletes sessions with their attempts and counts.
    virtual std::optional<QString> deleteSessions(const std::vector<qint64> &ids) = 0;
};

}  // namespace tovo
