#pragma once

#include "session/report.h"
#include "session/resultvalue.h"
#include "session/session.h"
#include "timer/timerdevices.h"

#include <QString>

#include <array>
#include <optional>

namespace tovo {

class ScrambleGenerator;
struct Options;

enum class Phase : quint8 { Stopped = 0, Arming, Armed, Timing, Finished };

// Keys the timer reacts to, by their virtual-key codes; every other key is
// Other. A key-up of either Ctrl arrives as Ctrl.
enum class Key : quint16 {
    Other = 0,
    Enter = 0x0D,
    Ctrl = 0x11,
    Escape = 0x1B,
    Space = 0x20,
    W = 0x57,
    F1 = 0x70,
    F2 = 0x71,
    F3 = 0x72,
    F4 = 0x73,
};

// When a key event happened, in milliseconds of the window system's own
// clock, which wraps at 2^32; empty for an event that does not say (a
// repeat the keyboard layer makes itself, or a platform without event
// times). Differences are taken modulo 2^32.
using EventTime = std::optional<quint32>;

enum class StatusColor : quint8 { Black, Red, Green, Blue };

// The four digit labels of the clock; the decimal point never changes.
enum class ClockLabel : quint8 { Minutes = 0, Seconds, Tenths, Hundredths };

// What the window shows of the timer. The texts live in the machine; a
// notification says which one to read again.
class TimerView {
public:
    virtual ~TimerView() = default;
    virtual void statusChanged() {}
    virtual void clockLabelChanged(ClockLabel label) { (void)label; }
    // The width of the minutes or seconds text changed: centre the digits.
    virtual void adjustTimerWidth() {}
    virtual void gradeChanged() {}
    virtual void scrambleChanged() {}
    // The scramble shown is a placeholder until the random-state tables
    // are built: the view asks for a new scramble again a little later.
    virtual void scramblePending() {}
    virtual void countsChanged() {}
    virtual void currentCellChanged() {}
    virtual void collapseReportPane() {}
    // A new report replaced the output text: show it and open its pane.
    virtual void reportChanged() {}
    // Keep the mouse inside the window while timing, or let it go.
    virtual void confineCursor(bool on) { (void)on; }
    virtual void beep() {}
    // The judge's call at 8 or 12 seconds of inspection: a short tone of
    // its own.
    virtual void inspectionCall() {}
};

// The two-handed timer: arming by holding both hands, start on lifting one,
// stop on both, the clock and the inspection countdown, and the verdict on
// every stopped time. A recorded time is the interval between the key event
// that started the clock and the one that stopped it, taken from the events'
// own times when both carry one, else from the tick source read first thing
// in each handler; the running display, the countdown and the automatic DNF
// follow the tick source. The display ticks repaint and never add up time.
class SolveTimer : public SessionListener {
public:
    static constexpr int ClockInterval = 37;
    static constexpr int PressInterval = 250;
    static constexpr int WatchInterval = 50;

    SolveTimer(Session &session, const Options &options, ScrambleGenerator &scrambles,
               const DateTimeFormat &dates, TimerDevices devices);
    ~SolveTimer() override;
    SolveTimer(const SolveTimer &) = delete;
    SolveTimer &operator=(const SolveTimer &) = delete;

    void setView(TimerView *view);

    Phase phase() const { return m_phase; }
    bool leftHandDown() const { return m_leftHand; }
    bool rightHandDown() const { return m_rightHand; }
    bool submitArmed() const { return m_submitArmed; }
    quint32 elapsed() const { return m_elapsed; }
    int pressTicks() const { return m_pressTicks; }

    const QString &statusText() const { return m_statusText; }
    StatusColor statusColor() const { return m_statusColor; }
    const QString &clockLabel(ClockLabel label) const;
    // The whole clock as one text, for screen readers: "1:05.23".
    QString clockText() const;
    const QString &grade() const { return m_grade; }
    const QString &scramble() const { return m_scramble; }
    const QString &counts() const { return m_counts; }
    const QString &report() const { return m_report; }
    int currentColumn() const { return m_currentColumn; }
    // The verdict the inspection gave the attempt under way (WCA rules on),
    // given it when submitted.
    Verdict startVerdict() const { return m_startVerdict; }
    int currentRow() const { return m_currentRow; }

    // Keys and ticks. A key event may bring the time it happened.
    void keyDown(Key key, EventTime time = std::nullopt);
    void keyUp(Key key, EventTime time = std::nullopt);
    void pressTick();
    void clockTick();
    void inspectionTick();
    // A page change is refused while the clock runs.
    bool allowsPageChange() const { return m_phase != Phase::Timing; }
    // Timing, or stopped and waiting for its verdict: the attempt keeps its
    // scramble and its start until it is settled or given up.
    bool attemptUnderWay() const { return m_phase == Phase::Timing || m_phase == Phase::Finished; }

    // Returns to rest: phase Stopped, clock and hold timers off, a new
    // scramble, the counters.
    void returnToRest();
    void showTime(quint32 value, bool hideHundredths);
    void newScramble();
    // The tool bar's new scramble: not while an attempt is under way, which
    // keeps the scramble it is solved from until it is settled.
    void requestNewScramble();
    void updateCounts();

    // Verdicts.
    void settleAttempt(ResultValue measured, Verdict verdict = Verdict::None);
    void cancelAttempt();
    void recordDnf();   // record the stopped attempt as DNF
    void recordPop();  // record the stopped attempt as POP
    void recordPlusTwo();  // record the stopped attempt with +2

    // Grid and reports.
    void setCurrentCell(int column, int row);
    // Recalls the current cell's scramble and time; not while an attempt is
    // under way, which would take another attempt's scramble.
    void recallCurrentCell();
    void writeRoundReport();
    void writeSessionReport();
    // The session was cleared or replaced: start the counters afresh.
    void clearResults();

    // SessionListener
    void resultsCleared() override;

private:
    void setStatus(const QString &text, StatusColor color);
    void setStatusText(const QString &text);
    void setGrade(const QString &text);
    void setLabel(ClockLabel label, const QString &text, bool alwaysWrite);
    void setLabelAdjusting(ClockLabel label, const QString &text);
    void releaseCursor();
    void arm();
    void start();
    void stop();
    void settleWith(Verdict verdict);
    void showReport(const std::optional<QString> &report);
    quint32 ticksSince(quint32 start) const;
    quint32 inspectionMs() const;
    bool restrictMouse() const;

    Session &m_session;
    const Options &m_options;
    ScrambleGenerator &m_scrambles;
    ReportWriter m_reports;
    TimerDevices m_devices;
    TimerView *m_view;

    Phase m_phase = Phase::Stopped;
    bool m_leftHand = false;
    bool m_rightHand = false;
    bool m_submitArmed = false;
    bool m_cursorConfined = false;
    int m_pressTicks = 0;
    quint32 m_startTick = 0;
    // When the inspection began, while it counts for the next start.
    std::optional<quint32> m_inspectionStart;
    quint32 m_inspectionSeen = 0;  // ms of inspection at the last tick
    Verdict m_startVerdict = Verdict::None;
    EventTime m_startEventTime;
    quint32 m_elapsed = 0;

    QString m_statusText;
    StatusColor m_statusColor = StatusColor::Black;
    std::array<QString, 4> m_clock;
    QString m_grade;
    QString m_scramble;
    QString m_counts;
    QString m_report;
    int m_currentColumn = 1;
    int m_currentRow = 1;
};

}  // namespace tovo
