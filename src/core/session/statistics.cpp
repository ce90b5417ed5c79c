#include "session/statistics.h"

#include "session/resultvalue.h"

namespace tovo {

QString stabilityText(double s, double m, const QLocale &locale)
{
    const double q = 1.0 - s / m;
    const double rounded = roundHalfEven(q / 0.0001) * 0.0001;
    QString text = QString::number(rounded * 100.0, 'g', 15);
    // QString::number always writes '.'; general notation never groups digits.
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    if (text == u"-0")
        text = QStringLiteral("0");
    return text;
}

}  // namespace tovo
