#pragma once

#include "session/resultvalue.h"

#include <QString>
#include <QtGlobal>

namespace tovo {

// The judge's word on an attempt beside its measured time. The numbers are
// stored and must not change.
enum class Verdict : quint8 { None = 0, PlusTwo = 1, Dnf = 2, Pop = 3 };

inline constexpr ResultValue PlusTwoMs = 2000;

// What an attempt counts as wherever a time is used (best, worst, averages,
// stability, reports, charts, files): its measured time; for +2 that time
// and two seconds more (at most the longest time there is); DnfValue or
// PopValue for a DNF or POP, whatever the time. A measured value that is no
// time (an attempt stored as DNF or POP alone) counts as itself.
ResultValue finalValue(ResultValue measured, Verdict verdict);

// The text of an attempt: its final value as formatResult writes it, with
// "+" after a +2 time ("3.00+", "1:02.50+").
QString verdictText(ResultValue measured, Verdict verdict, int decimals, bool showMinute);

// Inspection under the WCA Regulations (A4d1, A4d2): a solve started within
// `inspectionMs` of the inspection's start gets no penalty, one started up
// to two seconds later +2, one started later still a DNF.
Verdict inspectionVerdict(quint32 startedAfterMs, quint32 inspectionMs);

// The judge's calls at 8 and 12 seconds of inspection (A3b3, A3b4): whether
// one of them falls after `beforeMs` and no later than `nowMs`.
bool inspectionCallDue(quint32 beforeMs, quint32 nowMs);

}  // namespace tovo
