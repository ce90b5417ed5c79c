#pragma once

#include <timer/timerdevices.h>

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace tovo {

// The monotonic clock in whole milliseconds, wrapping at 2^32.
class MonotonicTicks : public TickSource {
public:
    MonotonicTicks();
    quint32 tickCount() const override;

private:
    QElapsedTimer m_clock;
};

class SystemLocalClock : public LocalClock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A window timer whose ticks run a callback on the GUI thread.
class QtTimerSwitch : public TimerSwitch {
public:
    explicit QtTimerSwitch(std::function<void()> onTick);
    void setInterval(int ms) override { m_timer.setInterval(ms); }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

}  // namespace tovo
