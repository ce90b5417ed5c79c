#pragma once

#include "base/datetimetext.h"
#include "session/resultgrid.h"
#include "session/resultvalue.h"
#include "session/rollingaverages.h"
#include "session/validtimes.h"
#include "session/verdict.h"
#include "settings/options.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace tovo {

// The figures and counters of one round; entry 0 of the session's table
// holds the whole session.
struct RoundFigures {
    quint32 average = 0;
    quint32 best = 0;
    quint32 worst = 0;
    quint32 abandoned = 0;
    quint32 voided = 0;
    quint32 pops = 0;
    quint32 dnfs = 0;
    double stdDev = 0.0;  // per round only; the session's is sessionStdDev()
};

// The session's texts in the status bar.
struct StatusTexts {
    QString fastest = QStringLiteral("最快");
    QString slowest = QStringLiteral("最慢");
    QString average = QStringLiteral("平均");
    QString stability = QStringLiteral("稳定性");
};

// Told of every change the session makes, after it has made it (a
// clearing: before, and once emptied, resultsCleared): the grid's texts, the
// chart, the status panes, the rolling averages and the mode lock for a
// window, each recorded attempt and count for a store that keeps them, the
// emptied results for the timer. The session does not wait for or know what
// a listener does with them.
class SessionListener : public GridObserver {
public:
    // The point series was emptied; its average line has no value.
    virtual void chartCleared() {}
    // A point (x, seconds) was added; `average` is the new mean of all points.
    virtual void chartPointAdded(double x, double seconds, double average)
    {
        (void)x;
        (void)seconds;
        (void)average;
    }
    virtual void statusPanesChanged() {}
    // The rolling averages changed; their texts are Session::averageTexts().
    virtual void averagesChanged() {}
    virtual void modeLockChanged(bool locked) { (void)locked; }
    // Attempt n was recorded by addAttempt.
    virtual void attemptAdded(int n) { (void)n; }
    // Attempt n, recorded before, was changed (its verdict): what was kept
    // of it and of the attempts after it is out of date. A replay follows.
    virtual void attemptChanged(int n) { (void)n; }
    // A given-up or voided count changed.
    virtual void countsChanged() {}
    // The results are about to be emptied by clearResults.
    virtual void aboutToClear() {}
    // The results were emptied: whatever was under way starts afresh.
    virtual void resultsCleared() {}
    // Every stored attempt was recorded again (an import, a new round size).
    virtual void replayed() {}
};

// The attempts of one round row in a run of consecutive attempts: the grid
// cells (column, row) from firstColumn to lastColumn of `row`.
struct CellRun {
    int row;
    int firstColumn;
    int lastColumn;
    bool operator==(const CellRun &) const = default;
};

// The results of a solving session: every recorded attempt, the rounds they
// fall into, the valid-time lists and the figures computed from them, and
// the grid texts. Attempts are numbered from 1 and the session grows as far
// as it needs; nothing is read or written past what is stored.
class Session {
public:
    Session(const Options &options, QLocale locale);
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Listeners are told in the order they were added; one added twice is
    // told once. A listener removes itself before it goes.
    void addListener(SessionListener *listener);
    void removeListener(SessionListener *listener);

    const Options &options() const { return m_options; }
    const QLocale &locale() const { return m_locale; }

    int attemptCount() const { return m_attemptCount; }
    int currentRound() const { return m_currentRound; }
    int roundSize() const { return m_roundSize; }
    bool isRecorded(int n) const { return n >= 1 && n <= m_attemptCount; }

    // Stored slots, recorded or left over; 0 or empty past the storage.
    // time(n) is what attempt n counts as everywhere a time is used: its
    // final value (a +2 time with its two seconds, DNF or POP as marks).
    ResultValue time(int n) const;
    // The time as measured (or the DNF or POP mark of an attempt stored
    // without one) and the verdict on it.
    ResultValue measured(int n) const;
    Verdict verdict(int n) const;
    // The attempt's text in the grid and reports: "12.34", "3.00+", "DNF".
    QString attemptText(int n) const;
    const QString &scramble(int n) const;
    OleDate startStamp(int n) const;
    void setStartStamp(int n, OleDate stamp);
    // Stores a slot's result and scramble without recording it, as an import
    // does before replayResults; the scramble is kept exactly as given.
    void storeAttempt(int n, ResultValue value, const QString &scramble, Verdict verdict = Verdict::None);
    void setAttemptCount(int count);

    const RoundFigures &round(int r) const;
    // Entries of the round table, the whole session's at 0 included: the
    // given-up and voided counts of every round lie below it.
    int roundTableSize() const { return static_cast<int>(m_rounds.size()); }
    // Sets the given-up and voided counts of round r (0: the session), as a
    // session read back from a store had them; they are not derived from
    // the results, so a replay keeps them.
    void setRoundCounts(int r, quint32 abandoned, quint32 voided);
    double sessionStdDev() const { return m_sessionStdDev; }
    const ValidTimes &roundValidTimes() const { return m_roundValid; }
    const ValidTimes &sessionValidTimes() const { return m_sessionValid; }
    const ResultGrid &grid() const { return m_grid; }
    // The status texts, from the session's figures.
    StatusTexts status() const;
    bool modeLocked() const { return m_modeLocked; }

    // The rolling averages over the recorded attempts, across rounds.
    const RollingAverages &averages() const { return m_averages; }
    // The session's best average of a kind, none before the first window.
    const std::optional<RollingAverage> &bestAverage(AverageKind kind) const { return m_averages.best(kind); }
    // Their texts, written as results are; read when averagesChanged() is told.
    AverageTexts averageTexts() const;
    // One line per kind, for the clipboard.
    QString averagesSummary() const;
    // The grid cells of attempts first to last, one run per round row.
    std::vector<CellRun> cellRuns(int first, int last) const;

    void countAbandoned();
    void countVoided();
    // Empties the grid cell of the attempt about to be timed.
    void blankNextCell();
    // Results need a round size: until one is applied they take the options'.
    void ensureRoundSize();

    // Stores a result under attempt n, counts a DNF or POP, plots a time,
    // keeps the valid-time lists, appends a round row after a round's last
    // attempt and writes the attempt's cell.
    void recordAttempt(int n, ResultValue value);
    // Recomputes the current round's and the session's figures, writes the
    // round's summary cells and the status texts.
    void updateStatistics();
    // Empties the session; results stay as leftovers that the next attempts
    // overwrite.
    void clearResults();
    // Records every stored attempt again, as after an import or a change of
    // the round size.
    void replayResults();
    // Takes a new round size: rebuilds the grid and replays. Does nothing
    // when the size is unchanged; returns whether it changed.
    bool applyRoundSize(int size);
    // Records the next attempt with its scramble, updates the figures and
    // moves to the next round after a round's last attempt. Returns its
    // number.
    int addAttempt(ResultValue value, const QString &scramble);
    int addAttempt(ResultValue measured, Verdict verdict, const QString &scramble);
    // Why attempt n may not take `verdict`: in competition mode a round
    // holds one DNF or POP at the most. Nothing when it may.
    std::optional<QString> verdictRefusal(int n, Verdict verdict) const;
    // Gives recorded attempt n another verdict and derives everything again:
    // grid, figures, rolling averages, chart. False (and nothing changed)
    // when it is not recorded, has no measured time or the verdict is refused.
    bool setVerdict(int n, Verdict verdict);

    // The scramble text as stored: no leading or trailing blanks or control
    // characters.
    static QString trimScramble(const QString &text);

private:
    // Records slot n as it is stored (measured value and verdict).
    void recordStored(int n);

    struct Slot {
        ResultValue time = 0;  // as measured
        Verdict verdict = Verdict::None;
        QString scramble;
        OleDate start = 0.0;
    };

    Slot &slot(int n);
    RoundFigures &roundAt(int r);
    void layOutGrid(int size);
    void setModeLocked(bool locked);
    QString resultText(ResultValue value) const;

    const Options &m_options;
    QLocale m_locale;
    // Tells every listener: (listener->*event)(args...).
    template <typename Event, typename... Args>
    void tell(Event event, const Args &...args)
    {
        for (SessionListener *listener : m_listeners)
            (listener->*event)(args...);
    }

    // Passes the grid's changes on to the listeners.
    class GridRelay : public GridObserver {
    public:
        explicit GridRelay(Session &session) : m_session(session) {}
        void gridReset() override;
        void gridRowsAppended(int first, int last) override;
        void gridCellChanged(int column, int row) override;

    private:
        Session &m_session;
    };

    std::vector<SessionListener *> m_listeners;
    GridRelay m_gridRelay{*this};

    std::vector<Slot> m_slots;
    std::vector<RoundFigures> m_rounds;
    ValidTimes m_roundValid;
    ValidTimes m_sessionValid;
    RollingAverages m_averages;
    double m_sessionStdDev = 0.0;
    int m_attemptCount = 0;
    int m_currentRound = 1;
    int m_roundSize = 0;
    bool m_modeLocked = false;
    bool m_replaying = false;

    ResultGrid m_grid;
};

}  // namespace tovo
