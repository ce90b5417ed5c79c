#include "view/dateaxis.h"

namespace tovo {

namespace {

constexpr qint64 MaxDaySpan = 62;
constexpr qint64 Intervals = 6;

qint64 ceilDiv(qint64 a, qint64 b)
{
    return (a + b - 1) / b;
}

}  // namespace

std::vector<DateTick> dateAxisTicks(QDate from, QDate to)
{
    std::vector<DateTick> ticks;
    if (!from.isValid() || !to.isValid() || to < from)
        return ticks;
    const qint64 days = from.daysTo(to);
    // Twentieths of the span from `from`, so that the rule holds exactly.
    const auto clearOfTheEnds = [&](QDate day) {
        const qint64 at = from.daysTo(day) * 20;
        return at >= days && at <= days * 19;
    };
    const auto add = [&](QDate day, const QString &format) {
        if (clearOfTheEnds(day))
            ticks.push_back({day, day.toString(format)});
    };
    if (days <= MaxDaySpan) {
        const qint64 step = std::max<qint64>(1, ceilDiv(days, Intervals));
        for (QDate day = from; day <= to; day = day.addDays(step))
            add(day, QStringLiteral("yyyy-MM-dd"));
        return ticks;
    }
    // Months counted from year 0, so that a step of several months falls on
    // the same months whatever the span's start.
    const auto monthIndex = [](QDate d) { return qint64{d.year()} * 12 + d.month() - 1; };
    const qint64 first = monthIndex(from) + (from.day() == 1 ? 0 : 1);
    const qint64 last = monthIndex(to);
    const qint64 step = std::max<qint64>(1, ceilDiv(last - first, Intervals));
    for (qint64 m = ceilDiv(first, step) * step; m <= last; m += step)
        add(QDate(static_cast<int>(m / 12), static_cast<int>(m % 12) + 1, 1), QStringLiteral("yyyy-MM"));
    return ticks;
}

}  // namespace tovo
