/*
 * Runs the solve timer as a state machine over Phase. While Stopped, both hands on start keys arm
 * it. pressTick then promotes Arming to Armed after enough ticks, and a release of a start key
 * while Armed begins timing. Both hands on stop keys while Timing stop the clock, and two releases
 * of Enter or Space then settle the attempt. Display changes go to the TimerView as notifications.
 * The timer listens to the session so that clearing results sends it back to rest.
 */
#include "timer/timer.h"

#include "scrambles/scramble.h"
#include "session/grade.h"
#include "session/session.h"
#include "settings/options.h"

#include <algorithm>

namespace tovo {

namespace {

TimerView &nullView()
{
    // A single shared view is used whenever none is set, so m_view is never null.
    static TimerView view;
    return view;
}

}  // namespace

SolveTimer::SolveTimer(Session &session, const Options &options, ScrambleGenerator &scrambles,
                       const DateTimeFormat &dates, TimerDevices devices)
    : m_session(session), m_options(options), m_scrambles(scrambles),
      m_reports(session, options, dates), m_devices(devices), m_view(&nullView()),
      m_clock{QStringLiteral("0:"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}
{
    // Intervals are set once here; the phase changes start and stop the timers.
    m_devices.clockTimer.setInterval(ClockInterval);
    m_devices.pressTimer.setInterval(PressInterval);
    m_devices.watchTimer.setInterval(WatchInterval);
    // The destructor removes the listener again, so the session must outlive the timer.
    m_session.addListener(this);
}

SolveTimer::~SolveTimer()
{
    m_session.removeListener(this);
}

void SolveTimer::resultsCleared()
{
    // However the results are cleared (the tool bar, a replacing import),
    // the timer rests and the grid's current cell is back in its one round row.
    returnToRest();
    // The column is kept and only the row returns to 1.
    setCurrentCell(m_currentColumn, 1);
}

void SolveTimer::setView(TimerView *view)
{
    m_view = view ? view : &nullView();
}

const QString &SolveTimer::clockLabel(ClockLabel label) const
{
    return m_clock[static_cast<std::size_t>(label)];
}

QString SolveTimer::clockText() const
{
    // Minutes "1:", seconds "05", tenths "3" and hundredths "2" give "1:05.32"; with hundredths
    // hidden the text is "1:05.3".
    return clockLabel(ClockLabel::Minutes) + clockLabel(ClockLabel::Seconds) + QLatin1Char('.')
           + clockLabel(ClockLabel::Tenths) + clockLabel(ClockLabel::Hundredths);
}

// For example, a start of 0xFFFFFF00 and a current count of 0x100 give 0x200, which is 512 ms.
quint32 SolveTimer::ticksSince(quint32 start) const
{
    // Unsigned subtraction: right across a wrap of the counter.
    return m_devices.ticks.tickCount() - start;
}

bool SolveTimer::restrictMouse() const
{
    return m_options.has(OtherItem::RestrictMouse);
}

void SolveTimer::setStatus(const QString &text, StatusColor color)
{
    m_statusText = text;
    m_statusColor = color;
    m_view->statusChanged();
}

void SolveTimer::setStatusText(const QString &text)
{
    // Unlike setStatus, this keeps the current status colour.
    m_statusText = text;
    m_view->statusChanged();
}

void SolveTimer::setGrade(const QString &text)
{
    m_grade = text;
    m_view->gradeChanged();
}

void SolveTimer::releaseCursor()
{
    // The view hears only of a real change from confined to free.
    if (!m_cursorConfined)
        return;
    m_cursorConfined = false;
    m_view->confineCursor(false);
}

void SolveTimer::keyDown(Key key, EventTime time)
{
    // The stop takes its reading before anything else happens.
    const quint32 now = m_devices.ticks.tickCount();
    const bool leftCtrl = m_devices.ctrl.leftCtrlDown();
    const bool rightCtrl = m_devices.ctrl.rightCtrlDown();
    const bool isSpace = key == Key::Space;

    if (m_phase == Phase::Stopped || m_phase == Phase::Timing) {
        const bool stopped = m_phase == Phase::Stopped;
        // Hands are recomputed only at rest, using the start keys, and while timing, using the
        // stop keys. Space sets both hands at once, while Ctrl needs left and right held together.
        const bool ctrlOn = m_options.has(stopped ? KeyItem::CtrlStart : KeyItem::CtrlStop);
        const bool spaceOn = m_options.has(stopped ? KeyItem::SpaceStart : KeyItem::SpaceStop);
        m_leftHand = (leftCtrl && ctrlOn) || (isSpace && spaceOn);
        m_rightHand = (rightCtrl && ctrlOn) || (isSpace && spaceOn);
    }

    // W begins inspection only at rest; a second W restarts the countdown from that moment.
    if (key == Key::W && m_phase == Phase::Stopped) {
        setStatusText(QStringLiteral("Watching..."));
        m_startTick = now;
        m_inspectionStart = now;
        m_inspectionSeen = 0;
        m_devices.watchTimer.start();
    }

    if (key == Key::Escape) {
        const bool competition = m_options.mode == Mode::Competition;
        if (m_phase == Phase::Stopped && (m_devices.watchTimer.isActive() || m_inspectionStart)) {
            m_devices.watchTimer.stop();
            m_inspectionStart.reset();
            // The judged "+2" or "DNF" goes with the inspection.
            if (m_options.wcaInspection)
                setStatusText(QStringLiteral("Stop..."));
            showTime(0, false);
            return;
        }
        if (m_phase == Phase::Timing || m_phase == Phase::Finished) {
            // In Competition, Escape does nothing during or after timing.
            if (competition)
                return;
            // Read before cancelAttempt, because cancelAttempt goes through returnToRest and
            // leaves the phase Stopped.
            const bool showPop = m_phase == Phase::Timing && m_options.autoPop;
            cancelAttempt();
            if (showPop)
                setStatusText(QStringLiteral("POP...."));
            return;
        }
    }

    // Nothing below runs unless both hands hold their keys.
    if (!(m_leftHand && m_rightHand))
        return;
    m_view->collapseReportPane();
    switch (m_phase) {
    case Phase::Stopped:
        arm();
        break;
    case Phase::Armed:
        // Both hands pressed again while Armed stop the press timer and turn the status green.
        m_devices.pressTimer.stop();
        setStatus(QStringLiteral("Go!"), StatusColor::Green);
        break;
    case Phase::Timing:
        // Both events stamped by the same clock: their interval is exact
        // however late the handlers ran. Otherwise both handlers' tick
        // readings.
        m_elapsed = time && m_startEventTime ? *time - *m_startEventTime : now - m_startTick;
        stop();
        break;
    case Phase::Arming:
    case Phase::Finished:
        break;
    }
}

void SolveTimer::arm()
{
    m_phase = Phase::Arming;
    m_devices.pressTimer.start();
    setStatus(QStringLiteral("Ready?"), StatusColor::Red);

    // The grid's current cell moves to where the next attempt will land.
    m_session.ensureRoundSize();
    const int count = m_session.attemptCount();
    const int size = m_session.roundSize();
    int row = m_currentRow;
    // Once a round fills, the cell moves to the current round's row: with a size of 5 and 10
    // attempts, the cell becomes column 1 of that row.
    if (count >= size && count % size == 0)
        row = m_session.currentRound();
    setCurrentCell(count % size + 1, row);

    // A running inspection keeps its countdown on the clock.
    if (!m_devices.watchTimer.isActive())
        showTime(0, false);
}

void SolveTimer::stop()
{
    m_phase = Phase::Finished;
    // Submission needs two fresh releases after every stop.
    m_submitArmed = false;
    m_devices.clockTimer.stop();
    showTime(m_elapsed, false);
    setStatusText(QStringLiteral("Finished!"));
    setGrade(gradeComment(m_elapsed, m_options));
    // Re-sends the same text only to set the colour to green.
    setStatus(m_statusText, StatusColor::Green);
    releaseCursor();
}

void SolveTimer::keyUp(Key key, EventTime time)
{
    const quint32 now = m_devices.ticks.tickCount();

    // Submitting takes two releases of Enter or Space after the stop.
    if ((key == Key::Enter || key == Key::Space) && m_phase == Phase::Finished) {
        // The first release only prepares submission; the second settles the attempt with the
        // verdict judged at the start.
        if (m_submitArmed) {
            settleAttempt(m_elapsed, m_startVerdict);
            m_leftHand = m_rightHand = false;
            return;
        }
        m_submitArmed = true;
    }

    const bool startKey = (key == Key::Ctrl && m_options.has(KeyItem::CtrlStart))
                          || (key == Key::Space && m_options.has(KeyItem::SpaceStart));
    // A release clears the left hand before the right, whichever Ctrl was lifted. A single Space
    // release therefore clears only the left hand, and that is still enough to start from Armed.
    if (startKey && m_leftHand)
        m_leftHand = false;
    else if (startKey && m_rightHand)
        m_rightHand = false;
    else
        return;

    switch (m_phase) {
    case Phase::Stopped:
    case Phase::Arming:
        // Lifting too early sends the timer back to rest, which also draws a new scramble.
        returnToRest();
        break;
    case Phase::Armed:
        // The start tick and the event time are taken from the release itself.
        m_startTick = now;
        m_startEventTime = time;
        start();
        break;
    case Phase::Timing:
    case Phase::Finished:
        break;
    }
}

void SolveTimer::start()
{
    // Under the WCA rules a start late after the inspection is judged.
    m_startVerdict = Verdict::None;
    // The verdict uses the time since W was pressed. Without an inspection, or without WCA rules,
    // it stays None.
    if (m_inspectionStart && m_options.wcaInspection)
        m_startVerdict = inspectionVerdict(ticksSince(*m_inspectionStart), inspectionMs());
    m_inspectionStart.reset();
    setGrade(QString());
    setStatus(QStringLiteral("Cubing..."), StatusColor::Blue);
    m_devices.pressTimer.stop();
    m_devices.watchTimer.stop();
    m_phase = Phase::Timing;
    m_session.blankNextCell();
    // Stamps the attempt about to be recorded, one past the current count.
    m_session.setStartStamp(m_session.attemptCount() + 1, toOleDate(m_devices.clock.now()));
    m_devices.clockTimer.start();
    if (restrictMouse()) {
        m_cursorConfined = true;
        m_view->confineCursor(true);
    }
}

void SolveTimer::pressTick()
{
    if (m_phase == Phase::Arming && m_leftHand && m_rightHand)
        ++m_pressTicks;
    // Only ticks with both hands held count. The third such tick arms the timer fully.
    if (m_pressTicks > 2)
        m_phase = Phase::Armed;
}

void SolveTimer::returnToRest()
{
    // An inspection under way goes on through a hand lifted too soon.
    m_startVerdict = Verdict::None;
    // Clearing the tick count makes every arming wait its full time again.
    m_pressTicks = 0;
    m_phase = Phase::Stopped;
    m_devices.clockTimer.stop();
    m_devices.pressTimer.stop();
    setStatus(QStringLiteral("Stop..."), StatusColor::Black);
    // Every return to rest draws a new scramble.
    newScramble();
    updateCounts();
    releaseCursor();
}

void SolveTimer::newScramble()
{
    const QString kind = m_options.selectedCubeKind();
    const ScrambleMode mode = m_options.randomState ? ScrambleMode::RandomState : ScrambleMode::RandomMoves;
    // Never wait for the solver's tables here: show that the scramble is
    // coming and let the view ask again.
    if (!ScrambleGenerator::ready(kind, mode)) {
        m_scramble = QString::fromUtf16(PendingScrambleText);
        m_view->scrambleChanged();
        m_view->scramblePending();
        return;
    }
    // The length is clamped here, however it was stored in the options.
    m_scramble = m_scrambles.newScramble(kind, Options::ScrambleLengthRange.clamp(m_options.scrambleLength), mode);
    m_view->scrambleChanged();
}

void SolveTimer::requestNewScramble()
{
    // No new scramble is drawn while an attempt is under way.
    if (attemptUnderWay())
        return;
    newScramble();
}

void SolveTimer::updateCounts()
{
    // The abandoned, voided, POP and DNF counts come from round 0's figures; the attempt count
    // comes from the session itself.
    const RoundFigures &session = m_session.round(0);
    m_counts = QStringLiteral(" 测试") + QString::number(m_session.attemptCount())
               + QStringLiteral(" | 放弃") + QString::number(session.abandoned)
               + QStringLiteral(" | 作废") + QString::number(session.voided)
               + QStringLiteral(" | POP") + QString::number(session.pops)
               + QStringLiteral(" | DNF") + QString::number(session.dnfs);
    m_view->countsChanged();
}

}  // namespace tovo
