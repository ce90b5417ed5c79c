/*
 * Drives the solve timer through whole attempts using fake key states, tick counts and timers, and
 * checks its phases, texts, session records and view notifications. An attempt moves from Stopped
 * through Arming and Armed (after the press timer ticks while both hands are down) to Timing, then
 * to Finished on a stop key, and back to Stopped once it is submitted, recorded as DNF, POP or +2,
 * or escaped. Other tests pin the rules around that path: which keys start and stop, the
 * two-release submit, per-round DNF and POP limits, wrapped tick counts, event timestamps, and
 * what is refused while an attempt is under way.
 */
#include "printers.h"
#include "timertest.h"

#include <gtest/gtest.h>

using namespace tovo;
using namespace tovo::testing;

namespace {

// A scramble is already drawn at construction, and the three timer intervals are fixed from the
// start.
TEST_F(TimerTest, StartsAtRest)
{
    EXPECT_EQ(timer.phase(), Phase::Stopped);
    EXPECT_EQ(timer.statusText(), u"Stop...");
    EXPECT_EQ(timer.clockText(), u"0.00");
    EXPECT_EQ(timer.counts(), u" 测试0 | 放弃0 | 作废0 | POP0 | DNF0");
    EXPECT_EQ(clockTimer.interval, 37);
    EXPECT_EQ(pressTimer.interval, 250);
    EXPECT_EQ(watchTimer.interval, 50);
    EXPECT_FALSE(timer.scramble().isEmpty());
}

TEST_F(TimerTest, WholeAttemptWithBothCtrlKeys)
{
    leftCtrlDown();
    EXPECT_EQ(timer.phase(), Phase::Stopped);
    rightCtrlDown();
    EXPECT_EQ(timer.phase(), Phase::Arming);
    EXPECT_EQ(timer.statusText(), u"Ready?");
    EXPECT_EQ(timer.statusColor(), StatusColor::Red);
    EXPECT_TRUE(pressTimer.active);
    EXPECT_EQ(view.collapses, 1);

    // Two press ticks are not enough; the third makes the arming armed.
    holdTicks(2);
    EXPECT_EQ(timer.phase(), Phase::Arming);
    holdTicks(1);
    EXPECT_EQ(timer.phase(), Phase::Armed);
    EXPECT_EQ(timer.statusText(), u"Ready?");  // nothing shows until the repeat

    // The auto-repeat of the held Ctrl is what turns the status to Go! and stops the press timer.
    timer.keyDown(Key::Ctrl);
    EXPECT_EQ(timer.statusText(), u"Go!");
    EXPECT_EQ(timer.statusColor(), StatusColor::Green);
    EXPECT_FALSE(pressTimer.active);

    const QString scramble = timer.scramble();
    rightCtrlUp();
    EXPECT_EQ(timer.phase(), Phase::Timing);
    EXPECT_EQ(timer.statusText(), u"Cubing...");
    EXPECT_EQ(timer.statusColor(), StatusColor::Blue);
    EXPECT_TRUE(clockTimer.active);
    EXPECT_TRUE(view.confined);
    EXPECT_EQ(dates.text(session.startStamp(1)), u"2009-5-17 20:15:07");

    ticks.advance(5000);
    timer.clockTick();
    EXPECT_EQ(timer.clockText(), u"5.00");

    ticks.advance(7345);
    rightCtrlDown();
    EXPECT_EQ(timer.phase(), Phase::Finished);
    // 5000 + 7345 = 12345 ms. The clock shows 12.34, so hundredths are cut off, not rounded.
    EXPECT_EQ(timer.elapsed(), 12345u);
    EXPECT_EQ(timer.clockText(), u"12.34");
    EXPECT_EQ(timer.statusText(), u"Finished!");
    EXPECT_EQ(timer.statusColor(), StatusColor::Green);
    EXPECT_EQ(timer.grade(), u"登峰造极啊！");
    EXPECT_FALSE(clockTimer.active);
    EXPECT_FALSE(view.confined);

    leftCtrlUp();
    rightCtrlUp();
    // The first Enter only arms the submit; the second records the attempt.
    tap(Key::Enter);
    EXPECT_EQ(session.attemptCount(), 0);
    tap(Key::Enter);
    EXPECT_EQ(session.attemptCount(), 1);
    EXPECT_EQ(session.time(1), 12345u);
    // The session stores the scramble trimmed of surrounding whitespace.
    EXPECT_EQ(session.scramble(1), scramble.trimmed());
    EXPECT_EQ(session.grid().cell(1, 1), u"12.34");
    EXPECT_EQ(timer.phase(), Phase::Stopped);
    EXPECT_EQ(timer.clockText(), u"0.00");
    EXPECT_TRUE(timer.grade().isEmpty());
    EXPECT_NE(timer.scramble(), scramble);
    EXPECT_EQ(timer.counts(), u" 测试1 | 放弃0 | 作废0 | POP0 | DNF0");
    EXPECT_FALSE(timer.leftHandDown() || timer.rightHandDown());
}

// Lifting either hand before Go! returns to rest with a fresh scramble and a reset press count,
// and nothing is counted.
TEST_F(TimerTest, HandLiftedBeforeGoCancelsTheArming)
{
    bothCtrlDown();
    holdTicks(2);
    const int scramblesBefore = view.scrambles;
    leftCtrlUp();
    EXPECT_EQ(timer.phase(), Phase::Stopped);
    EXPECT_EQ(timer.statusText(), u"Stop...");
    EXPECT_EQ(view.scrambles, scramblesBefore + 1);
    EXPECT_FALSE(pressTimer.active);
    EXPECT_EQ(timer.pressTicks(), 0);
    EXPECT_EQ(timer.counts(), u" 测试0 | 放弃0 | 作废0 | POP0 | DNF0");
}

TEST_F(TimerTest, SingleCtrlPressAndReleaseDrawsANewScramble)
{
    const int scramblesBefore = view.scrambles;
    leftCtrlDown();
    leftCtrlUp();
    EXPECT_EQ(timer.phase(), Phase::Stopped);
    EXPECT_EQ(view.scrambles, scramblesBefore + 1);
}

TEST_F(TimerTest, SpaceStartsWhenTheOptionIsOn)
{
    options.set(KeyItem::SpaceStart, true);
    timer.keyDown(Key::Space);
    EXPECT_EQ(timer.phase(), Phase::Arming);
    timer.keyUp(Key::Space);  // released too early
    EXPECT_EQ(timer.phase(), Phase::Stopped);

    timer.keyDown(Key::Space);
    holdTicks(3);
    // As with Ctrl, the auto-repeat after three hold ticks gives Go!, and the release starts the
    // clock.
    timer.keyDown(Key::Space);
    EXPECT_EQ(timer.statusText(), u"Go!");
    timer.keyUp(Key::Space);
    EXPECT_EQ(timer.phase(), Phase::Timing);

    // Space off as a start key: it neither arms nor releases.
    options.set(KeyItem::SpaceStart, false);
    // The fake Ctrl keys are cleared before returnToRest, so no Ctrl key still reads as down in
    // the next check.
    ctrl.left = ctrl.right = false;
    timer.returnToRest();
    timer.keyDown(Key::Space);
    EXPECT_EQ(timer.phase(), Phase::Stopped);
}

TEST_F(TimerTest, StopKeys)
{
    struct Case {
        const char *name;
        bool ctrlStop;
        bool spaceStop;
        bool stopsWithCtrl;
        bool stopsWithSpace;
    };
    for (const Case c : {Case{"both", true, true, true, true}, Case{"ctrl_only", true, false, true, false},
                         Case{"space_only", false, true, false, true}}) {
        SCOPED_TRACE(c.name);
        options.set(KeyItem::CtrlStop, c.ctrlStop);
        options.set(KeyItem::SpaceStop, c.spaceStop);

        startWithCtrl();
        // startWithCtrl leaves the left Ctrl down. Lifting it makes both hands free, so the stop
        // test starts from nothing held.
        ctrl.left = false;  // lift the other hand too: solving
        timer.keyUp(Key::Ctrl);
        leftCtrlDown();  // one Ctrl alone never stops
        EXPECT_EQ(timer.phase(), Phase::Timing);
        rightCtrlDown();
        EXPECT_EQ(timer.phase() == Phase::Finished, c.stopsWithCtrl);
        ctrl.left = ctrl.right = false;
        // Space is tried only when Ctrl did not already stop the clock.
        if (timer.phase() == Phase::Timing) {
            timer.keyDown(Key::Space);
            EXPECT_EQ(timer.phase() == Phase::Finished, c.stopsWithSpace);
        }
        timer.returnToRest();
    }
}

TEST_F(TimerTest, Escape)
{
    struct Case {
        const char *name;
        Mode mode;
        bool autoPop;
        bool finished;  // else timing
        Phase phase;
        const char16_t *status;
        quint32 abandoned;
        quint32 voided;
    };
    // In practice mode, Escape while timing counts as abandoned and Escape after stopping counts
    // as voided. Neither records an attempt or a pop, even when autoPop changes the status.
    // Competition mode ignores Escape in both phases.
    const Case cases[] = {
        {"practice_timing_autopop", Mode::Practice, true, false, Phase::Stopped, u"POP....", 1, 0},
        {"practice_timing", Mode::Practice, false, false, Phase::Stopped, u"Stop...", 1, 0},
        {"practice_finished", Mode::Practice, true, true, Phase::Stopped, u"Stop...", 0, 1},
        {"competition_timing", Mode::Competition, true, false, Phase::Timing, u"Cubing...", 0, 0},
        {"competition_finished", Mode::Competition, true, true, Phase::Finished, u"Finished!", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Options value resets every other setting a previous case may have changed, and
        // clearing the results makes each case's counts start from zero.
        Options o;
        o.mode = c.mode;
        o.autoPop = c.autoPop;
        options = o;
        session.clearResults();
        startWithCtrl();
        if (c.finished)
            stopWithCtrlAfter(5000);
        timer.keyDown(Key::Escape);
        EXPECT_EQ(timer.phase(), c.phase);
        EXPECT_EQ(timer.statusText(), QString::fromUtf16(c.status));
        EXPECT_EQ(session.round(0).abandoned, c.abandoned);
        EXPECT_EQ(session.round(0).voided, c.voided);
        EXPECT_EQ(session.attemptCount(), 0);
        EXPECT_EQ(session.round(0).pops, 0u);
        if (c.phase == Phase::Stopped) {
            EXPECT_EQ(timer.clockText(), u"0.00");
            EXPECT_FALSE(view.confined);
        }
        ctrl.left = ctrl.right = false;
        timer.returnToRest();
    }
}

TEST_F(TimerTest, SubmitTakesTwoReleases)
{
    // Stopped with Space: letting go of that Space only arms the submit.
    startWithCtrl();
    ctrl.left = false;
    timer.keyUp(Key::Ctrl);
    ticks.advance(9000);
    timer.keyDown(Key::Space);
    EXPECT_EQ(timer.phase(), Phase::Finished);
    EXPECT_FALSE(timer.submitArmed());
    // The first Space down stopped the clock and must not arm the submit, or its own release would
    // submit at once.
    timer.keyDown(Key::Space);  // held: repeats change nothing
    timer.keyUp(Key::Space);
    EXPECT_TRUE(timer.submitArmed());
    EXPECT_EQ(session.attemptCount(), 0);
    tap(Key::Space);
    EXPECT_EQ(session.attemptCount(), 1);
    EXPECT_EQ(session.time(1), 9000u);

    // Stopped with the Ctrl keys: Enter twice.
    startWithCtrl();
    stopWithCtrlAfter(8000);
    tap(Key::Enter);
    EXPECT_EQ(session.attemptCount(), 1);
    // A key other than Enter neither submits nor cancels the armed submit, so the next Enter still
    // records the attempt.
    tap(Key::Other);
    EXPECT_EQ(session.attemptCount(), 1);
    tap(Key::Enter);
    EXPECT_EQ(session.attemptCount(), 2);
    EXPECT_EQ(session.time(2), 8000u);
}

TEST_F(TimerTest, DnfAndPopOnlyInFinished)
{
    // DNF and POP are ignored at rest, while arming, while armed and while timing. Only a stopped
    // clock takes them, and it records them at once, without Enter.
    timer.recordDnf();
    bothCtrlDown();
    timer.recordDnf();  // arming
    holdTicks(3);
    timer.recordPop();  // armed
    timer.keyDown(Key::Ctrl);
    rightCtrlUp();
    timer.recordDnf();  // timing
    EXPECT_EQ(session.attemptCount(), 0);
    EXPECT_EQ(timer.phase(), Phase::Timing);

    stopWithCtrlAfter(7000);
    timer.recordPop();
    EXPECT_EQ(session.attemptCount(), 1);
    EXPECT_EQ(session.time(1), PopValue);
    EXPECT_EQ(session.grid().cell(1, 1), u"POP");
    EXPECT_EQ(timer.phase(), Phase::Stopped);
    EXPECT_EQ(timer.counts(), u" 测试1 | 放弃0 | 作废0 | POP1 | DNF0");
}

// +2 from the tool bar records the stopped time with its two seconds, only
// once the clock has stopped; a DNF or POP keeps the stopped time beside
// its mark, so that the verdict can be changed later. A +2 is no DNF: a
// competition round that holds its DNF still takes one.
TEST_F(TimerTest, PlusTwoOnAStoppedAttemptAndVerdictsKeepTheTime)
{
    options.mode = Mode::Competition;
    timer.recordPlusTwo();
    startWithCtrl();
    timer.recordPlusTwo();  // timing
    EXPECT_EQ(session.attemptCount(), 0);
    stopWithCtrlAfter(1000);
    timer.recordPlusTwo();
    ASSERT_EQ(session.attemptCount(), 1);
    // 1000 ms plus the two seconds gives 3000, shown as "3.00+".
    EXPECT_EQ(session.time(1), 3000u);
    EXPECT_EQ(session.verdict(1), Verdict::PlusTwo);
    EXPECT_EQ(session.grid().cell(1, 1), u"3.00+");
    EXPECT_EQ(timer.phase(), Phase::Stopped);

    startWithCtrl();
    stopWithCtrlAfter(4321);
    timer.recordDnf();
    EXPECT_EQ(session.time(2), DnfValue);
    EXPECT_EQ(session.measured(2), 4321u);

    startWithCtrl();
    stopWithCtrlAfter(1234);
    timer.recordPlusTwo();
    EXPECT_EQ(session.time(3), 3234u);
    // Three attempts were recorded, and the +2 is not counted with the DNF.
    EXPECT_EQ(timer.counts(), u" 测试3 | 放弃0 | 作废0 | POP0 | DNF1");
}

TEST_F(TimerTest, CompetitionAllowsOneDnfOrPopPerRound)
{
    // Four attempts per round: solves 1–4 fill round 1, so attempt 5 opens round 2 and takes its
    // one DNF.
    options.round = 4;
    options.mode = Mode::Competition;
    options.set(ResultItem::AutoGenerate, false);
    for (int i = 0; i < 4; ++i)
        solve(10000);  // round 1
    startWithCtrl();
    stopWithCtrlAfter(10000);
    timer.recordDnf();
    EXPECT_EQ(session.time(5), DnfValue);

    startWithCtrl();
    stopWithCtrlAfter(10000);
    // Both verdicts are refused for attempt 6, because round 2 already has its DNF, and the
    // attempt stays Finished.
    timer.recordPop();  // refused: round 2 has its DNF
    timer.recordDnf();
    EXPECT_EQ(timer.phase(), Phase::Finished);
    EXPECT_EQ(session.attemptCount(), 5);
    tap(Key::Enter);
    tap(Key::Enter);  // submitting still works
    EXPECT_EQ(session.attemptCount(), 6);

    solve(10000);
    solve(10000);  // round 3 begins after this one
    startWithCtrl();
    stopWithCtrlAfter(10000);
    // Attempt 9 opens round 3, so its POP is allowed again.
    timer.recordPop();
    EXPECT_EQ(session.time(9), PopValue);

    // Practice mode allows any number.
    options.mode = Mode::Practice;
    startWithCtrl();
    stopWithCtrlAfter(10000);
    timer.recordPop();
    EXPECT_EQ(session.time(10), PopValue);
}

TEST_F(TimerTest, RecallingWhileAnAttemptIsUnderWayChangesNothing)
{
    options.dnfTime = 60;
    // With dnfTime at 60 s, a 90000 ms time is kept as measured and later recalls as "1:30.00".
    solve(90000);  // stored above the limit
    for (const bool stopped : {false, true}) {
        startWithCtrl();
        const QString attemptScramble = timer.scramble();
        ticks.advance(1000);
        if (stopped)
            stopWithCtrlAfter(4000);
        const QString clock = timer.clockText();
        timer.setCurrentCell(1, 1);
        timer.recallCurrentCell();
        EXPECT_EQ(timer.phase(), stopped ? Phase::Finished : Phase::Timing);
        EXPECT_EQ(timer.scramble(), attemptScramble);
        EXPECT_EQ(timer.clockText(), clock);
        if (!stopped)
            stopWithCtrlAfter(4000);
        tap(Key::Enter);
        tap(Key::Enter);
        const int n = session.attemptCount();
        // 1000 ms before the recall plus 4000 ms after it gives 5000, which shows that neither the
        // recall nor the scramble it would show touched the attempt.
        EXPECT_EQ(session.time(n), 5000u) << stopped;
        EXPECT_EQ(session.scramble(n), attemptScramble.trimmed()) << stopped;
    }
    // At rest the recall works.
    timer.setCurrentCell(1, 1);
    timer.recallCurrentCell();
    EXPECT_EQ(timer.clockText(), u"1:30.00");
    EXPECT_EQ(timer.scramble(), session.scramble(1));
}

TEST_F(TimerTest, DoubleClickOutsideRecordedAttemptsDoesNothing)
{
    solve(9000);
    const QString scramble = timer.scramble();
    // None of these cells holds a recorded attempt: column 2 is empty after one solve, row 2 is
    // not reached, and columns 0 and 13 are outside the attempt columns.
    for (const auto &[column, row] : {std::pair{2, 1}, std::pair{13, 1}, std::pair{1, 2}, std::pair{0, 1}}) {
        timer.setCurrentCell(column, row);
        timer.recallCurrentCell();
        EXPECT_EQ(timer.scramble(), scramble);
        EXPECT_EQ(timer.clockText(), u"0.00");
    }
}

TEST_F(TimerTest, TwelfthAttemptEndsTheRoundWithItsReport)
{
    options.set(ResultItem::AutoGenerate, true);
    for (int i = 0; i < 11; ++i)
        solve(10000 + 100 * i);
    EXPECT_EQ(view.reports, 0);
    // The twelfth solve closes round 1, the round becomes 2, and exactly one report is produced.
    solve(12000);
    EXPECT_EQ(session.currentRound(), 2);
    EXPECT_EQ(view.reports, 1);
    EXPECT_TRUE(timer.report().contains(u"连续12次"));
    EXPECT_TRUE(timer.report().contains(u"[12]"));

    // Arming the first attempt of round 2 moves the current cell there.
    bothCtrlDown();
    EXPECT_EQ(timer.currentRow(), 2);
    EXPECT_EQ(timer.currentColumn(), 1);
}

TEST_F(TimerTest, StopJustAfterTheTickCounterWraps)
{
    // 0u - 1750u wraps to 2^32 − 1750. The clock starts at 2^32 − 1000 and stops at 10, and
    // unsigned subtraction gives (10 − (2^32 − 1000)) mod 2^32 = 1010.
    ticks.value = 0u - 1750u;
    startWithCtrl();  // holds for 750 ms: the clock starts 1000 ms before the wrap
    ticks.value = 10;  // 10 ms after the wrap
    rightCtrlDown();
    EXPECT_EQ(timer.elapsed(), 1010u);
}

// The handlers run late by different amounts (the ticks between them are not
// the events' interval); the recorded time is the interval between the two
// key events when both carry their time, and the ticks' otherwise.
TEST_F(TimerTest, RecordedTimeComesFromTheKeyEventTimes)
{
    struct Case {
        const char *name;
        EventTime start;
        EventTime stop;
        quint32 expected;
    };
    const quint32 handlerTicks = 12390;
    // The cases run in order on one fixture, so the second case starts untimed right after an
    // attempt whose events were timed. It shows that the earlier event time is not reused. In the
    // wrap case, 1000 − (2^32 − 256) wraps to 1256.
    const Case cases[] = {
        {"both_events_timed", 5000u, 17345u, 12345},
        {"start_untimed_after_a_timed_attempt", std::nullopt, 17345u, handlerTicks},
        {"stop_untimed", 5000u, std::nullopt, handlerTicks},
        {"across_the_wrap", 0u - 256u, 1000u, 1256},
        {"same_instant", 42u, 42u, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bothCtrlDown();
        holdTicks(3);
        timer.keyDown(Key::Ctrl);  // auto-repeat: "Go!"
        ctrl.right = false;
        timer.keyUp(Key::Ctrl, c.start);
        ASSERT_EQ(timer.phase(), Phase::Timing);

        // The running clock follows the ticks whatever the events say.
        ticks.advance(2000);
        timer.clockTick();
        EXPECT_EQ(timer.clockText(), u"2.00");

        // The handler ticks total 12390, while the event times give 12345, which keeps the two
        // sources apart.
        ticks.advance(handlerTicks - 2000);
        ctrl.right = true;
        timer.keyDown(Key::Ctrl, c.stop);
        ASSERT_EQ(timer.phase(), Phase::Finished);
        EXPECT_EQ(timer.elapsed(), c.expected);

        leftCtrlUp();
        rightCtrlUp();
        tap(Key::Enter);
        tap(Key::Enter);
        EXPECT_EQ(session.time(session.attemptCount()), c.expected);
    }
}

TEST_F(TimerTest, NewScrambleOnlyBetweenAttempts)
{
    // The attempt under way keeps the scramble it is solved from.
    QString shown = timer.scramble();
    // At rest a new scramble is drawn at once. The requests made during timing and after stopping
    // are ignored.
    timer.requestNewScramble();
    EXPECT_NE(timer.scramble(), shown);
    startWithCtrl();
    shown = timer.scramble();
    timer.requestNewScramble();
    stopWithCtrlAfter(5000);
    timer.requestNewScramble();
    EXPECT_EQ(timer.scramble(), shown);
    tap(Key::Enter);
    tap(Key::Enter);
    EXPECT_EQ(session.scramble(1), shown.trimmed());
}

TEST_F(TimerTest, PageChangesRefusedOnlyWhileTiming)
{
    EXPECT_TRUE(timer.allowsPageChange());
    startWithCtrl();
    EXPECT_FALSE(timer.allowsPageChange());
    stopWithCtrlAfter(1000);
    EXPECT_TRUE(timer.allowsPageChange());
}

TEST_F(TimerTest, ClearingWhileTimingReleasesTheCursor)
{
    startWithCtrl();
    ASSERT_TRUE(view.confined);
    // Clearing the results mid-solve has to stop the clock and release the cursor as well as
    // returning to rest.
    timer.clearResults();
    EXPECT_EQ(timer.phase(), Phase::Stopped);
    EXPECT_FALSE(view.confined);
    EXPECT_FALSE(clockTimer.active);
}

TEST_F(TimerTest, ClearingTheSessionBringsTheCurrentCellBackToRoundOne)
{
    // A replacing import clears the session itself, not through the timer.
    options.round = 4;
    options.set(ResultItem::AutoGenerate, false);
    for (int i = 0; i < 5; ++i)
        solve(10000);
    // With four attempts per round, five solves fill round 1 and start round 2. Arming then points
    // the current cell at row 2 for the sixth attempt.
    bothCtrlDown();  // arming moves the current cell to round 2
    ASSERT_EQ(timer.currentRow(), 2);
    session.clearResults();
    // The timer follows the session's own clear, even though the clear did not go through the
    // timer.
    EXPECT_EQ(timer.currentRow(), 1);
    EXPECT_EQ(timer.phase(), Phase::Stopped);
}

TEST_F(TimerTest, Counts)
{
    options.set(ResultItem::AutoGenerate, false);
    // 11 solves plus the DNF make 12 attempts with one DNF. The Escape while timing adds one
    // abandoned attempt, and the two Escapes after stopping add two voided ones.
    for (int i = 0; i < 11; ++i)
        solve(10000);
    startWithCtrl();
    stopWithCtrlAfter(10000);
    timer.recordDnf();
    startWithCtrl();
    timer.keyDown(Key::Escape);
    for (int i = 0; i < 2; ++i) {
        // Escape leaves the fake Ctrl keys as startWithCtrl set them, so they are cleared before
        // the next start.
        ctrl.left = ctrl.right = false;
        startWithCtrl();
        stopWithCtrlAfter(10000);
        timer.keyDown(Key::Escape);
    }
    EXPECT_EQ(timer.counts(), u" 测试12 | 放弃1 | 作废2 | POP0 | DNF1");
}

}  // namespace
