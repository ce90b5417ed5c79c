#pragma once

#include <timer/timer.h>

#include <QDateTime>

#include <vector>

namespace tovo::testing {

// A tick counter that moves only when told to.
class FakeTicks : public TickSource {
public:
    quint32 tickCount() const override { return value; }
    void advance(quint32 ms) { value += ms; }
    quint32 value = 1000;
};

// Local time that follows the fake tick counter from a fixed start.
class FakeClock : public LocalClock {
public:
    explicit FakeClock(const FakeTicks &ticks) : m_ticks(ticks) {}
    QDateTime now() const override { return start.addMSecs(m_ticks.value - 1000); }
    QDateTime start{QDate(2009, 5, 17), QTime(20, 15, 7)};

private:
    const FakeTicks &m_ticks;
};

class FakeCtrl : public CtrlKeyState {
public:
    bool leftCtrlDown() const override { return left; }
    bool rightCtrlDown() const override { return right; }
    bool left = false;
    bool right = false;
};

// A timer whose ticks the test fires by hand.
class FakeTimer : public TimerSwitch {
public:
    void setInterval(int ms) override { interval = ms; }
    void start() override { active = true; }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    int interval = 0;
    bool active = false;
};

// Records what the window would be told.
class RecordingView : public TimerView {
public:
    explicit RecordingView(const SolveTimer &timer) : m_timer(timer) {}
    void statusChanged() override { statuses.push_back(m_timer.statusText()); }
    void adjustTimerWidth() override { ++adjusts; }
    void scrambleChanged() override { ++scrambles; }
    void collapseReportPane() override { ++collapses; }
    void reportChanged() override { ++reports; }
    void confineCursor(bool on) override { confined = on; }
    void beep() override { ++beeps; }
    void inspectionCall() override { calls.push_back(m_timer.clockText()); }

    std::vector<QString> statuses;
    std::vector<QString> calls;  // the clock at each judge's call
    int adjusts = 0;
    int scrambles = 0;
    int collapses = 0;
    int reports = 0;
    int beeps = 0;
    bool confined = false;

private:
    const SolveTimer &m_timer;
};

}  // namespace tovo::testing
