#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace tovo {

// A monotonic millisecond count read as an unsigned 32-bit number; it wraps
// after about 49.7 days and differences are taken modulo 2^32.
class TickSource {
public:
    virtual ~TickSource() = default;
    virtual quint32 tickCount() const = 0;
};

// The local date and time, for the start stamp of an attempt.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual QDateTime now() const = 0;
};

// The live state of the two Ctrl keys, told apart.
class CtrlKeyState {
public:
    virtual ~CtrlKeyState() = default;
    virtual bool leftCtrlDown() const = 0;
    virtual bool rightCtrlDown() const = 0;
};

// A repeating timer that the owner switches on and off; its ticks call back
// into the timer machine.
class TimerSwitch {
public:
    virtual ~TimerSwitch() = default;
    virtual void setInterval(int ms) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Everything the timer machine reads from or drives on the platform.
struct TimerDevices {
    const TickSource &ticks;
    const LocalClock &clock;
    const CtrlKeyState &ctrl;
    TimerSwitch &clockTimer;  // shows the running time
    TimerSwitch &pressTimer;  // counts the hold while arming
    TimerSwitch &watchTimer;  // runs the inspection countdown
};

}  // namespace tovo
