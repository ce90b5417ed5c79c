/*
 * Converts between dates and OleDate day counts, writes and reads them as text in one locale, and
 * reads long series of such texts quickly. At construction, DateTimeFormat works out whether its
 * date format has only two-digit years; parse then moves those years into a century chosen from
 * the current year. DateTimeReader wraps one format and remembers the date, and the date text, of
 * the last text it parsed in full. A later text that begins with that date text has only its time
 * read, after any single leading or trailing zone word is dropped.
 */
#include "files/datetimetext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tovo {

namespace {

constexpr qint64 MsPerDay = 86400000;

qint64 epochJulianDay()
{
    return QDate(1899, 12, 30).toJulianDay();
}

// Dates and times are taken apart and put together without a QDateTime:
// one in local time looks up the time zone each time, which is slow.
OleDate oleDate(QDate date, QTime time)
{
    const qint64 days = date.toJulianDay() - epochJulianDay();
    return static_cast<double>(days) + static_cast<double>(time.msecsSinceStartOfDay()) / MsPerDay;
}

struct DateAndTime {
    QDate date;
    QTime time;
};

DateAndTime partsOf(OleDate date)
{
    // Whole milliseconds from the epoch, so that a fraction a hair below the
    // next second still reads as that second.
    const auto totalMs = static_cast<qint64>(std::llround(date * MsPerDay));
    qint64 days = totalMs / MsPerDay;
    qint64 ms = totalMs % MsPerDay;
    if (ms < 0) {
        ms += MsPerDay;
        --days;
    }
    return {QDate::fromJulianDay(epochJulianDay() + days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms))};
}

struct Run {
    qsizetype start;
    qsizetype length;
};

// The runs of `letter` in a date or time format that are fields, not text
// in quotes.
std::vector<Run> fieldRuns(QStringView format, char16_t letter)
{
    std::vector<Run> runs;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        if (format[i] == u'\'') {
            quoted = !quoted;
            ++i;
        } else if (!quoted && format[i] == letter) {
            const qsizetype start = i;
            while (i < format.size() && format[i] == letter)
                ++i;
            runs.push_back({start, i - start});
        } else {
            ++i;
        }
    }
    return runs;
}

// "dd.MM.yy" counts as two-digit, and "yyyy" does not. A format holding both "yy" and "yyyy" also
// does not, because the four-digit run supplies the century.
bool hasTwoDigitYear(QStringView dateFormat)
{
    const std::vector<Run> runs = fieldRuns(dateFormat, u'y');
    return std::any_of(runs.begin(), runs.end(), [](Run r) { return r.length == 2; })
           && std::none_of(runs.begin(), runs.end(), [](Run r) { return r.length > 2; });
}

}  // namespace

OleDate toOleDate(const QDateTime &local)
{
    return oleDate(local.date(), local.time());
}

QDateTime fromOleDate(OleDate date)
{
    const DateAndTime parts = partsOf(date);
    return QDateTime(parts.date, parts.time);
}

DateTimeFormat DateTimeFormat::system()
{
    return forLocale(QLocale::system());
}

DateTimeFormat DateTimeFormat::forLocale(const QLocale &locale)
{
    return DateTimeFormat(locale, locale.dateFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::LongFormat));
}

DateTimeFormat::DateTimeFormat(QLocale locale, QString dateFormat, QString timeFormat)
    : m_locale(std::move(locale)), m_dateFormat(std::move(dateFormat)),
      m_timeFormat(std::move(timeFormat)), m_twoDigitYear(hasTwoDigitYear(m_dateFormat))
{
}

QDate DateTimeFormat::withCentury(QDate date) const
{
    // Four-digit formats and invalid dates pass through unchanged.
    if (!m_twoDigitYear || !date.isValid())
        return date;
    const int latest = QDate::currentDate().year() + 19;
    const int year = date.year();
    // The shift is latest − year rounded toward zero to a multiple of 100. For a year not after
    // latest, this gives the last year up to latest that has the same final two digits. For
    // example, a gap of 94 moves nothing, and a gap of 100 moves the date 100 years later.
    return date.addYears(latest - year - (latest - year) % 100);
}

QString DateTimeFormat::text(OleDate date) const
{
    const DateAndTime parts = partsOf(date);
    QString out = m_locale.toString(parts.date, m_dateFormat);
    if (parts.time != QTime(0, 0))
        out += QLatin1Char(' ') + m_locale.toString(parts.time, m_timeFormat);
    return out;
}

std::optional<OleDate> DateTimeFormat::parse(const QString &text) const
{
    const QString trimmed = text.trimmed();
    // The two formats are joined by the one space that text() puts between date and time.
    const QDateTime dt = m_locale.toDateTime(trimmed, m_dateFormat + QLatin1Char(' ') + m_timeFormat);
    // The wall-clock date and time as written, whatever zone the text names.
    if (dt.isValid())
        return oleDate(withCentury(dt.date()), dt.time());
    // A text written at midnight carries no time, so it reaches this date-only reading and stands
    // for midnight.
    const QDate d = m_locale.toDate(trimmed, m_dateFormat);
    if (d.isValid())
        return oleDate(withCentury(d), QTime(0, 0));
    return std::nullopt;
}

DateTimeReader::DateTimeReader(const DateTimeFormat &format) : m_format(format)
{
    // The time-zone field reads as any word; without it the time reads on
    // its own, which is much quicker than a whole date-time.
    const QString &timeFormat = format.m_timeFormat;
    // Only a single one-letter zone field at the very start or end of the format is handled.
    // Several zone fields, a longer zone run, or a zone in the middle leave m_timeFormat empty, so
    // every text then goes through the full parse.
    const std::vector<Run> zones = fieldRuns(timeFormat, u't');
    if (zones.empty()) {
        m_timeFormat = timeFormat;
    } else if (zones.size() == 1 && zones.front().length == 1) {
        const QStringView before = QStringView(timeFormat).left(zones.front().start);
        const QStringView after = QStringView(timeFormat).mid(zones.front().start + 1);
        if (before.trimmed().isEmpty()) {
            m_zone = Zone::Leading;
            m_timeFormat = after.trimmed().toString();
        } else if (after.trimmed().isEmpty()) {
            m_zone = Zone::Trailing;
            m_timeFormat = before.trimmed().toString();
        }
    }
}

std::optional<OleDate> DateTimeReader::readTime(QStringView timeText) const
{
    if (m_timeFormat.isEmpty())
        return std::nullopt;
    if (m_zone != Zone::None) {
        // A leading zone word ends at the first space and a trailing one starts at the last. For
        // example, "10:15:00 CET" with a trailing zone leaves "10:15:00".
        const qsizetype space = m_zone == Zone::Leading ? timeText.indexOf(u' ') : timeText.lastIndexOf(u' ');
        if (space < 0)
            return std::nullopt;
        timeText = m_zone == Zone::Leading ? timeText.mid(space + 1) : timeText.left(space);
    }
    const QTime time = m_format.m_locale.toTime(timeText.toString(), m_timeFormat);
    if (!time.isValid())
        return std::nullopt;
    // The time is set on the date of the last full parse, which the caller has just matched by
    // prefix.
    return oleDate(m_date, time);
}

std::optional<OleDate> DateTimeReader::read(QStringView text)
{
    text = text.trimmed();
    // m_dateText stays empty until a full parse succeeds, so the first text always takes the slow
    // path. A fast-path failure also falls through to the full parse rather than returning
    // nothing.
    if (!m_dateText.isEmpty() && text.startsWith(m_dateText)) {
        const QStringView rest = text.mid(m_dateText.size());
        if (rest.isEmpty())
            return oleDate(m_date, QTime(0, 0));
        if (rest.startsWith(u' ')) {
            if (const auto stamp = readTime(rest.mid(1)))
                return stamp;
        }
    }
    const std::optional<OleDate> stamp = m_format.parse(text.toString());
    if (stamp) {
        // Only a full parse updates the cached date. The date is read back from the result, so it
        // carries any century fix. It is written with the date format as text() writes it, so
        // later texts with the same date match by prefix.
        m_date = partsOf(*stamp).date;
        m_dateText = m_format.m_locale.toString(m_date, m_format.m_dateFormat);
    }
    return stamp;
}

}  // namespace tovo
