/*
 * Converts between a local QDateTime and an OleDate day count, and writes or reads such counts as
 * text in one locale. fromOleDate rounds to whole milliseconds before splitting the count into
 * days and a time of day. text writes the date and adds the time only when it is not midnight.
 * parse first tries date, space and time, then falls back to the date alone at midnight.
 */
#include "datetimetext.h"

#include <cmath>

namespace tovo {

namespace {

constexpr qint64 MsPerDay = 86400000;

qint64 epochJulianDay()
{
    return QDate(1899, 12, 30).toJulianDay();
}

}  // namespace

OleDate toOleDate(const QDateTime &local)
{
    // Noon on 31 December 1899 is one day plus 43200000 / 86400000 of a day, so 1.5.
    const qint64 days = local.date().toJulianDay() - epochJulianDay();
    return static_cast<double>(days)
           + static_cast<double>(local.time().msecsSinceStartOfDay()) / MsPerDay;
}

QDateTime fromOleDate(OleDate date)
{
    // Whole milliseconds from the epoch, so that a fraction a hair below the
    // next second still reads as that second.
    const auto totalMs = static_cast<qint64>(std::llround(date * MsPerDay));
    qint64 days = totalMs / MsPerDay;
    qint64 ms = totalMs % MsPerDay;
    // C++ division truncates toward zero, so a negative count needs this fix. For example, -0.25
    // gives -21600000 ms: days is 0 and ms is -21600000, which becomes 64800000 ms (18:00) on day
    // -1, 29 December 1899.
    if (ms < 0) {
        ms += MsPerDay;
        --days;
    }
    return QDateTime(QDate::fromJulianDay(epochJulianDay() + days),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

DateTimeFormat DateTimeFormat::system()
{
    const QLocale locale = QLocale::system();
    return DateTimeFormat(locale, locale.dateFormat(QLocale::ShortFormat),
                          locale.timeFormat(QLocale::LongFormat));
}

DateTimeFormat::DateTimeFormat(QLocale locale, QString dateFormat, QString timeFormat)
    : m_locale(std::move(locale)), m_dateFormat(std::move(dateFormat)),
      m_timeFormat(std::move(timeFormat))
{
}

QString DateTimeFormat::text(OleDate date) const
{
    const QDateTime dt = fromOleDate(date);
    QString out = m_locale.toString(dt.date(), m_dateFormat);
    if (dt.time() != QTime(0, 0))
        out += QLatin1Char(' ') + m_locale.toString(dt.time(), m_timeFormat);
    return out;
}

std::optional<OleDate> DateTimeFormat::parse(const QString &text) const
{
    const QString trimmed = text.trimmed();
    const QDateTime dt = m_locale.toDateTime(trimmed, m_dateFormat + QLatin1Char(' ') + m_timeFormat);
    if (dt.isValid())
        return toOleDate(dt);
    const QDate d = m_locale.toDate(trimmed, m_dateFormat);
    if (d.isValid())
        return toOleDate(QDateTime(d, QTime(0, 0)));
    return std::nullopt;
}

}  // namespace tovo
