#pragma once

#include <QString>
#include <QtGlobal>

namespace tovo {

// A result value: below ValidLimit a time in whole milliseconds, or one of
// the two marks for an attempt without a time. 0 means "no value".
using ResultValue = quint32;

inline constexpr ResultValue ValidLimit = 1000000000u;
inline constexpr ResultValue DnfValue = 1000000001u;
inline constexpr ResultValue PopValue = 1000000002u;

constexpr bool isValidTime(ResultValue value) { return value < ValidLimit; }

// Text of a result value for the grid, the status bar and reports. Times are
// cut, never rounded; with showMinute, times of a minute or more read M:SS.FF.
QString formatResult(ResultValue value, int decimals, bool showMinute);

// Nearest whole number, halves to the even neighbour (12430.5 -> 12430).
double roundHalfEven(double x);

}  // namespace tovo
