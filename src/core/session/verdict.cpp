/*
 * Derives what an attempt counts as, and its text, from its measured time and verdict; also judges
 * inspection overruns and when the inspection calls fall due.
 */
#include "session/verdict.h"

#include <algorithm>
#include <array>

namespace tovo {

namespace {

constexpr std::array<quint32, 2> InspectionCallsMs{8000, 12000};

}  // namespace

ResultValue finalValue(ResultValue measured, Verdict verdict)
{
    switch (verdict) {
    case Verdict::Dnf:
        return DnfValue;
    case Verdict::Pop:
        return PopValue;
    case Verdict::PlusTwo:
        // Only a real time gains two seconds, capped below ValidLimit, so 12340 becomes 14340; a
        // DNF or POP mark stays as it is.
        if (isValidTime(measured))
            return std::min(measured + PlusTwoMs, ValidLimit - 1);
        return measured;
    case Verdict::None:
        break;
    }
    return measured;
}

QString verdictText(ResultValue measured, Verdict verdict, int decimals, bool showMinute)
{
    const ResultValue value = finalValue(measured, verdict);
    QString text = formatResult(value, decimals, showMinute);
    if (verdict == Verdict::PlusTwo && isValidTime(value))
        text += QLatin1Char('+');
    return text;
}

Verdict inspectionVerdict(quint32 startedAfterMs, quint32 inspectionMs)
{
    if (startedAfterMs <= inspectionMs)
        return Verdict::None;
    // This is reached only when startedAfterMs exceeds inspectionMs; with 15000 allowed, 17000
    // gives +2 and 17001 gives a DNF.
    if (startedAfterMs - inspectionMs <= PlusTwoMs)
        return Verdict::PlusTwo;
    return Verdict::Dnf;
}

bool inspectionCallDue(quint32 beforeMs, quint32 nowMs)
{
    // A call is due when it lies in (before, now]: 7990 to 8010 is due, but 8000 to 8010 is not.
    return std::any_of(InspectionCallsMs.begin(), InspectionCallsMs.end(),
                       [&](quint32 call) { return beforeMs < call && call <= nowMs; });
}

}  // namespace tovo
