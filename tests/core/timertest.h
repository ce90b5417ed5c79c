#pragma once

#include "timer_fakes.h"

#include <scrambles/scramble.h>
#include <session/session.h>
#include <settings/options.h>
#include <timer/timer.h>

#include <gtest/gtest.h>

namespace tovo::testing {

// A timer on fake ticks, clock, Ctrl state and timers, with a view that
// records what it is told, and the hands as the keyboard delivers them.
class TimerTest : public ::testing::Test {
protected:
    TimerTest()
    {
        options.round = 12;
        timer.setView(&view);
        timer.showTime(0, false);
        timer.returnToRest();
    }

    // The hands: live Ctrl state first, then the key event, as the
    // keyboard delivers them.
    void leftCtrlDown()
    {
        ctrl.left = true;
        timer.keyDown(Key::Ctrl);
    }
    void rightCtrlDown()
    {
        ctrl.right = true;
        timer.keyDown(Key::Ctrl);
    }
    void bothCtrlDown()
    {
        leftCtrlDown();
        rightCtrlDown();
    }
    void leftCtrlUp()
    {
        ctrl.left = false;
        timer.keyUp(Key::Ctrl);
    }
    void rightCtrlUp()
    {
        ctrl.right = false;
        timer.keyUp(Key::Ctrl);
    }
    void tap(Key key)
    {
        timer.keyDown(key);
        timer.keyUp(key);
    }
    void holdTicks(int n)
    {
        for (int i = 0; i < n; ++i) {
            ticks.advance(250);
            timer.pressTick();
        }
    }

    // Arms with both Ctrl keys, shows "Go!" on the repeat and starts by
    // lifting the right hand.
    void startWithCtrl()
    {
        bothCtrlDown();
        holdTicks(3);
        timer.keyDown(Key::Ctrl);  // auto-repeat
        rightCtrlUp();
    }
    // Stops with both Ctrl keys after `ms`, then lets go of them.
    void stopWithCtrlAfter(quint32 ms)
    {
        ticks.advance(ms);
        rightCtrlDown();
        leftCtrlUp();
        rightCtrlUp();
    }
    void solve(quint32 ms)
    {
        startWithCtrl();
        stopWithCtrlAfter(ms);
        tap(Key::Enter);
        tap(Key::Enter);
    }

    Options options;
    Session session{options, QLocale::c()};
    ScrambleGenerator scrambles{[seed = std::uint64_t{1}]() mutable { return seed++; }};
    DateTimeFormat dates{QLocale::c(), QStringLiteral("yyyy-M-d"), QStringLiteral("H:mm:ss")};
    FakeTicks ticks;
    FakeClock clock{ticks};
    FakeCtrl ctrl;
    FakeTimer clockTimer;
    FakeTimer pressTimer;
    FakeTimer watchTimer;
    SolveTimer timer{session, options, scrambles, dates,
                     TimerDevices{ticks, clock, ctrl, clockTimer, pressTimer, watchTimer}};
    RecordingView view{timer};
};

}  // namespace tovo::testing
