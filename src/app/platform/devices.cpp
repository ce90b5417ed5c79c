#include "devices.h"

namespace tovo {

MonotonicTicks::MonotonicTicks()
{
    m_clock.start();
}

quint32 MonotonicTicks::tickCount() const
{
    // Milliseconds of the monotonic clock, cut to 32 bits: the timer takes
    // differences modulo 2^32.
    return static_cast<quint32>(static_cast<quint64>(m_clock.msecsSinceReference() + m_clock.elapsed()));
}

QtTimerSwitch::QtTimerSwitch(std::function<void()> onTick)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, std::move(onTick));
}

}  // namespace tovo
