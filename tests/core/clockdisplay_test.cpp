#include "printers.h"
#include "timertest.h"

#include <gtest/gtest.h>

using namespace tovo;
using namespace tovo::testing;

namespace {

// The clock, the inspection countdown and the automatic DNF.

TEST_F(TimerTest, AutomaticDnf)
{
    struct Case {
        const char *name;
        Mode mode;
        bool autoDnf;
        int dnfTime;
        quint32 at;
        bool abandons;
    };
    const Case cases[] = {
        {"exactly_at_limit_keeps_timing", Mode::Practice, true, 60, 60000, false},
        {"past_limit_abandons", Mode::Practice, true, 60, 60001, true},
        {"option_off", Mode::Practice, false, 60, 600000, false},
        {"competition_never", Mode::Competition, true, 60, 600000, false},
        {"limit_below_range_taken_as_five", Mode::Practice, true, 0, 4999, false},
        {"limit_below_range_applies_at_five", Mode::Practice, true, -3, 5001, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        options.mode = c.mode;
        options.autoDnf = c.autoDnf;
        options.dnfTime = c.dnfTime;
        session.clearResults();
        startWithCtrl();
        ticks.advance(c.at);
        timer.clockTick();
        if (c.abandons) {
            EXPECT_EQ(timer.phase(), Phase::Stopped);
            EXPECT_EQ(timer.statusText(), u"DNF....");
            EXPECT_EQ(timer.clockText(), u"0.00");
            EXPECT_EQ(session.round(0).abandoned, 1u);
            EXPECT_EQ(timer.counts(), u" 测试0 | 放弃1 | 作废0 | POP0 | DNF0");
        } else {
            EXPECT_EQ(timer.phase(), Phase::Timing);
            EXPECT_EQ(session.round(0).abandoned, 0u);
        }
        EXPECT_EQ(session.attemptCount(), 0);
        ctrl.left = ctrl.right = false;
        timer.returnToRest();
    }
}

TEST_F(TimerTest, StopAfterTheLimitButBeforeTheTickKeepsTheTime)
{
    startWithCtrl();
    stopWithCtrlAfter(60500);
    EXPECT_EQ(timer.phase(), Phase::Finished);
    EXPECT_EQ(timer.clockText(), u"1:00.50");
}

// A double-click on a recorded cell recalls its scramble and time between
// attempts only: the attempt under way keeps the scramble it is solved from
// and is saved with it, and a stored time above the limit never gives it up.
TEST_F(TimerTest, InspectionCountdown)
{
    timer.keyDown(Key::W);
    EXPECT_EQ(timer.statusText(), u"Watching...");
    EXPECT_TRUE(watchTimer.active);

    ticks.advance(50);
    timer.inspectionTick();
    EXPECT_EQ(timer.clockText(), u"14.9");
    EXPECT_TRUE(timer.clockLabel(ClockLabel::Hundredths).isEmpty());

    int beepTicks = 0;
    for (quint32 t = 100; t <= 15000; t += 50) {
        const int before = view.beeps;
        ticks.advance(50);
        timer.inspectionTick();
        if (view.beeps != before) {
            const quint32 remaining = 15000 - t;
            EXPECT_GT(remaining, 3000u);
            EXPECT_LT(remaining, 3400u);
            ++beepTicks;
        }
    }
    EXPECT_EQ(beepTicks, 7);  // 3350 down to 3050
    EXPECT_EQ(timer.clockText(), u"0.0");
    EXPECT_TRUE(watchTimer.active);
    ticks.advance(1);
    timer.inspectionTick();
    EXPECT_FALSE(watchTimer.active);
    EXPECT_EQ(timer.clockText(), u"0.0");
    EXPECT_EQ(timer.statusText(), u"Watching...");
}

TEST_F(TimerTest, CountdownWithEscapeArmingAndStart)
{
    timer.keyDown(Key::W);
    ticks.advance(3000);
    timer.inspectionTick();
    timer.keyDown(Key::Escape);
    EXPECT_FALSE(watchTimer.active);
    EXPECT_EQ(timer.clockText(), u"0.00");
    EXPECT_EQ(timer.statusText(), u"Watching...");

    // Arming keeps the countdown on the clock; starting ends it.
    timer.keyDown(Key::W);
    ticks.advance(1000);
    timer.inspectionTick();
    bothCtrlDown();
    EXPECT_EQ(timer.clockText(), u"14.0");
    EXPECT_TRUE(watchTimer.active);
    holdTicks(3);
    timer.keyDown(Key::Ctrl);
    rightCtrlUp();
    EXPECT_FALSE(watchTimer.active);
    EXPECT_EQ(timer.phase(), Phase::Timing);

    // W in any other phase does nothing.
    timer.keyDown(Key::W);
    EXPECT_FALSE(watchTimer.active);
}

// Under the WCA rules, with 15 s of inspection: calls at 8 and 12 s, "+2"
// for two seconds after the countdown, then "DNF"; a start in those two
// seconds gives the attempt +2, a later one a DNF with its time kept.
TEST_F(TimerTest, WcaInspectionJudgesALateStart)
{
    options.wcaInspection = true;
    struct Case {
        quint32 startAt;  // ms after W
        Verdict verdict;
        const char16_t *cell;
        const char16_t *status;  // shown when the hands go down, a second before
    };
    const Case cases[] = {
        {14000, Verdict::None, u"1.00", u"Watching..."},
        {16000, Verdict::PlusTwo, u"3.00+", u"Watching..."},
        {17000, Verdict::PlusTwo, u"3.00+", u"+2"},
        {17800, Verdict::Dnf, u"DNF", u"+2"},
    };
    int n = 0;
    for (const Case &c : cases) {
        view.calls.clear();
        timer.keyDown(Key::W);
        // The hands go down a second before the start; the countdown runs on.
        for (quint32 t = 50; t <= c.startAt - 1000; t += 50) {
            ticks.advance(50);
            timer.inspectionTick();
        }
        EXPECT_EQ(timer.statusText(), QString::fromUtf16(c.status)) << c.startAt;
        bothCtrlDown();
        for (int i = 0; i < 3; ++i) {
            ticks.advance(250);
            timer.pressTick();
            timer.inspectionTick();
        }
        ticks.advance(250);
        timer.inspectionTick();
        timer.keyDown(Key::Ctrl);
        rightCtrlUp();
        ASSERT_EQ(timer.phase(), Phase::Timing) << c.startAt;
        EXPECT_EQ(timer.startVerdict(), c.verdict) << c.startAt;
        stopWithCtrlAfter(1000);
        tap(Key::Enter);
        tap(Key::Enter);
        ++n;
        EXPECT_EQ(session.verdict(n), c.verdict) << c.startAt;
        EXPECT_EQ(session.measured(n), 1000u) << c.startAt;
        EXPECT_EQ(session.grid().cell(n, 1), QString::fromUtf16(c.cell)) << c.startAt;
        // The calls came at 8 and 12 seconds of inspection.
        EXPECT_EQ(view.calls, (std::vector<QString>{QStringLiteral("7.0"), QStringLiteral("3.0")})) << c.startAt;
    }
}

// Without the option a late start costs nothing, and the countdown stops
// at zero as it always did; with it, Escape after "DNF" ends the
// inspection and the next start is judged on nothing.
TEST_F(TimerTest, WcaInspectionOffOrCancelled)
{
    timer.keyDown(Key::W);
    for (int i = 0; i < 360; ++i) {
        ticks.advance(50);
        timer.inspectionTick();
    }
    EXPECT_FALSE(watchTimer.active);
    EXPECT_EQ(timer.statusText(), u"Watching...");
    EXPECT_TRUE(view.calls.empty());
    solve(1000);
    EXPECT_EQ(session.verdict(1), Verdict::None);

    options.wcaInspection = true;
    // A hand lifted before "Go!" leaves the inspection running and judged.
    timer.keyDown(Key::W);
    for (int i = 0; i < 320; ++i) {
        ticks.advance(50);
        timer.inspectionTick();
    }
    bothCtrlDown();
    rightCtrlUp();
    leftCtrlUp();
    EXPECT_EQ(timer.phase(), Phase::Stopped);
    ticks.advance(50);
    timer.inspectionTick();
    EXPECT_EQ(timer.statusText(), u"+2");
    solve(1000);
    EXPECT_EQ(session.verdict(2), Verdict::PlusTwo);

    timer.keyDown(Key::W);
    for (int i = 0; i < 360; ++i) {
        ticks.advance(50);
        timer.inspectionTick();
    }
    EXPECT_EQ(timer.statusText(), u"DNF");
    EXPECT_FALSE(watchTimer.active);
    timer.keyDown(Key::Escape);
    EXPECT_EQ(timer.statusText(), u"Stop...");
    solve(1000);
    EXPECT_EQ(session.verdict(3), Verdict::None);
}

struct ClockCase {
    const char *name;
    quint32 value;
    bool hide;
    const char16_t *shown;
};

void PrintTo(const ClockCase &c, std::ostream *os)
{
    *os << c.name;
}

class ClockDisplay : public TimerTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockDisplay, Digits)
{
    timer.showTime(GetParam().value, GetParam().hide);
    EXPECT_EQ(timer.clockText(), QString::fromUtf16(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ClockDisplay,
    ::testing::Values(ClockCase{"zero", 0, false, u"0.00"}, ClockCase{"under_ten", 9999, false, u"9.99"},
                      ClockCase{"ten", 10000, false, u"10.00"}, ClockCase{"under_minute", 59999, false, u"59.99"},
                      ClockCase{"minute", 60000, false, u"1:00.00"}, ClockCase{"ms61234", 61234, false, u"1:01.23"},
                      ClockCase{"quarter_hour_less", 899999, false, u"14:59.99"},
                      ClockCase{"quarter_hour_wraps", 900000, false, u"0:00.00"},
                      ClockCase{"countdown", 14950, true, u"14.9"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TimerTest, DigitBlockIsRecentredOnlyWhenAWidthChanges)
{
    timer.showTime(0, false);
    const int start = view.adjusts;
    timer.showTime(9990, false);
    EXPECT_EQ(view.adjusts, start);
    timer.showTime(10000, false);  // one more seconds digit
    EXPECT_EQ(view.adjusts, start + 1);
    timer.showTime(59990, false);
    EXPECT_EQ(view.adjusts, start + 1);
    timer.showTime(60000, false);  // minutes appear
    EXPECT_EQ(view.adjusts, start + 2);
    timer.showTime(65230, false);
    timer.showTime(0, false);  // seconds and minutes both shrink
    EXPECT_EQ(view.adjusts, start + 4);
    EXPECT_TRUE(timer.clockLabel(ClockLabel::Minutes).isEmpty());

    timer.showTime(14950, true);
    EXPECT_TRUE(timer.clockLabel(ClockLabel::Hundredths).isEmpty());
    timer.showTime(14950, false);
    EXPECT_EQ(timer.clockLabel(ClockLabel::Hundredths), u"5");
}

}  // namespace
