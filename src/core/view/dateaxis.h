#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace tovo {

// A labelled tick of a date axis: a day's start, or a month's first day.
struct DateTick {
    QDate day;
    QString label;
    bool operator==(const DateTick &) const = default;
};

// The ticks of a date axis running from the start of `from` to the start of
// `to`: at most about seven, each label once, none nearer to either end
// than a twentieth of the span, so that no label hangs over the edge of
// the chart. Spans of up to two months are marked at the start of every
// day or every few days ("2026-12-13"), longer ones at the first of every
// month or every few months ("2026-12").
std::vector<DateTick> dateAxisTicks(QDate from, QDate to);

}  // namespace tovo
