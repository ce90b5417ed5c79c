#pragma once

#include <QLocale>
#include <QString>

namespace tovo {

// Stability in percent of a standard deviation s about an average m, as
// decimal text without the percent sign: 1 - s/m rounded to four decimals
// (halves to even), times 100, at most 15 significant digits, with the
// locale's decimal separator. m must not be 0.
QString stabilityText(double s, double m, const QLocale &locale);

}  // namespace tovo
