// The clock of the solve timer: the digit labels, the running clock tick
// with its automatic DNF, and the inspection countdown.
#include "settings/options.h"
#include "timer/timer.h"

#include <algorithm>

namespace tovo {

namespace {

QString digit(quint32 d)
{
    return QString(QChar(static_cast<char16_t>(u'0' + d)));
}

}  // namespace

void SolveTimer::setLabel(ClockLabel label, const QString &text, bool alwaysWrite)
{
    QString &current = m_clock[static_cast<std::size_t>(label)];
    if (!alwaysWrite && current == text)
        return;
    current = text;
    m_view->clockLabelChanged(label);
}

void SolveTimer::setLabelAdjusting(ClockLabel label, const QString &text)
{
    // A change of width re-centres the digit block; otherwise the label is
    // written only when its text changes, to keep the display still.
    if (clockLabel(label).size() != text.size()) {
        setLabel(label, text, true);
        m_view->adjustTimerWidth();
    }
    setLabel(label, text, false);
}

void SolveTimer::showTime(quint32 value, bool hideHundredths)
{
    setLabel(ClockLabel::Hundredths, hideHundredths ? QString() : digit(value % 100 / 10), true);
    setLabel(ClockLabel::Tenths, digit(value % 1000 / 100), false);

    const quint32 seconds = value % 60000 / 1000;
    const bool minuteForm = value >= 60000;
    QString secondsText = QString::number(seconds);
    if (minuteForm && seconds < 10)
        secondsText.prepend(QLatin1Char('0'));
    setLabelAdjusting(ClockLabel::Seconds, secondsText);

    // Minutes run from 0 to 14: no limit lets a solve reach a quarter hour.
    const QString minutesText =
        minuteForm ? QString::number(value % 900000 / 60000) + QLatin1Char(':') : QString();
    setLabelAdjusting(ClockLabel::Minutes, minutesText);
}

void SolveTimer::clockTick()
{
    const quint32 elapsed = ticksSince(m_startTick);
    // Only the running time is judged, against a limit of at least five
    // seconds: a recalled stored time or a hand-edited limit of 0 must not
    // give the attempt up.
    const qint64 limit = qint64{std::max(m_options.dnfTime, Options::DnfTimeRange.min)} * 1000;
    if (m_phase == Phase::Timing && m_options.autoDnf && m_options.mode == Mode::Practice
        && elapsed > limit) {
        cancelAttempt();
        setStatusText(QStringLiteral("DNF...."));
        return;
    }
    showTime(elapsed, false);
}

quint32 SolveTimer::inspectionMs() const
{
    return static_cast<quint32>(Options::WatchRange.clamp(m_options.watchTime)) * 1000;
}

void SolveTimer::inspectionTick()
{
    const quint32 elapsed = ticksSince(m_startTick);
    const qint64 remaining = qint64{inspectionMs()} - elapsed;
    const bool wca = m_options.wcaInspection;
    if (wca && inspectionCallDue(m_inspectionSeen, elapsed))
        m_view->inspectionCall();
    m_inspectionSeen = elapsed;
    if (remaining < 0) {
        if (!wca) {
            m_devices.watchTimer.stop();
            m_inspectionStart.reset();
            return;
        }
        // Past the countdown a start costs two seconds, then the attempt.
        const Verdict verdict = inspectionVerdict(elapsed, inspectionMs());
        const QString text = verdict == Verdict::PlusTwo ? QStringLiteral("+2") : QStringLiteral("DNF");
        if (m_phase == Phase::Stopped && m_statusText != text)
            setStatusText(text);
        showTime(0, false);
        if (verdict == Verdict::Dnf)
            m_devices.watchTimer.stop();
        return;
    }
    showTime(static_cast<quint32>(remaining), true);
    if (remaining > 3000 && remaining < 3400)
        m_view->beep();
}

}  // namespace tovo
