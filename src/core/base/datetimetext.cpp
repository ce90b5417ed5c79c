#include "base/datetimetext.h"

#include <QRegularExpression>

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

bool hasTwoDigitYear(QStringView dateFormat)
{
    const std::vector<Run> runs = fieldRuns(dateFormat, u'y');
    return std::any_of(runs.begin(), runs.end(), [](Run r) { return r.length == 2; })
           && std::none_of(runs.begin(), runs.end(), [](Run r) { return r.length > 2; });
}

// The time format without its time-zone field: the field goes with the
// brackets around it and one space beside it.
QString withoutZoneField(const QString &timeFormat)
{
    QString format = timeFormat;
    const std::vector<Run> zones = fieldRuns(format, u't');
    for (auto run = zones.rbegin(); run != zones.rend(); ++run) {
        qsizetype start = run->start;
        qsizetype end = run->start + run->length;
        if (start > 0 && end < format.size()
            && ((format[start - 1] == u'[' && format[end] == u']')
                || (format[start - 1] == u'(' && format[end] == u')'))) {
            --start;
            ++end;
        }
        if (start > 0 && format[start - 1].isSpace())
            --start;
        else if (end < format.size() && format[end].isSpace())
            ++end;
        format.remove(start, end - start);
    }
    return format.trimmed();
}

// The time format for reading: hours, minutes and seconds with one or two
// digits, whatever the format writes, so "8:01:02" reads as "08:01:02" does.
QString withOneOrTwoDigits(const QString &timeFormat)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < timeFormat.size(); ++i) {
        const QChar c = timeFormat[i];
        if (c == u'\'')
            quoted = !quoted;
        const bool field = !quoted && (c == u'h' || c == u'H' || c == u'm' || c == u's');
        if (field && i > 0 && timeFormat[i - 1] == c && !out.isEmpty() && out.back() == c)
            continue;
        out += c;
    }
    return out;
}

// An ISO 8601 text whose hours, minutes or seconds have one digit, with
// those made two; any other text as it is.
QString withTwoDigitTime(const QString &text)
{
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}[T ])(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?(.*)$"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch())
        return text;
    const auto two = [](QStringView digits) { return digits.size() == 1 ? QLatin1Char('0') + digits.toString() : digits.toString(); };
    QString out = m.captured(1) + two(m.capturedView(2)) + u':' + two(m.capturedView(3));
    if (m.capturedLength(4) > 0)
        out += u':' + two(m.capturedView(4));
    return out + m.captured(5);
}

// The date format with "-" in place of "/" and the other way round, both
// outside quoted text.
QString swappedSeparators(const QString &dateFormat)
{
    QString out = dateFormat;
    bool quoted = false;
    for (QChar &c : out) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == u'/')
            c = u'-';
        else if (!quoted && c == u'-')
            c = u'/';
    }
    return out;
}

// A word naming a time zone, as a long time format writes it: letters
// ("UTC", "CST", "中国标准时间"), letters with an offset ("GMT+8",
// "UTC+08:00") or an offset alone ("+08", "-0530").
bool isZoneWord(QStringView word)
{
    static const QRegularExpression zone(
        QStringLiteral("^(?:\\p{L}+(?:[+-]\\d{1,2}(?::?\\d{2})?)?|[+-]\\d{1,2}(?::?\\d{2})?)$"));
    return zone.match(word).hasMatch();
}

// The text without one of its words that names a time zone, for each such
// word from the last to the first; the word goes with the blanks before it
// (after it, for the first word).
std::vector<QString> withoutZoneWords(QStringView text)
{
    struct Word {
        qsizetype start;
        qsizetype end;
    };
    std::vector<Word> words;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && !text[i].isSpace())
            ++i;
        words.push_back({start, i});
    }
    std::vector<QString> out;
    if (words.size() < 2)
        return out;
    for (std::size_t k = words.size(); k-- > 0;) {
        const Word w = words[k];
        if (!isZoneWord(text.mid(w.start, w.end - w.start)))
            continue;
        const qsizetype from = k == 0 ? w.start : words[k - 1].end;
        const qsizetype to = k == 0 ? words[1].start : w.end;
        out.push_back(text.left(from).toString() + text.mid(to));
    }
    return out;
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
    : m_locale(std::move(locale)), m_dateFormats{dateFormat}, m_timeFormat(withoutZoneField(timeFormat)),
      m_readTimeFormat(withOneOrTwoDigits(m_timeFormat)), m_twoDigitYear(hasTwoDigitYear(dateFormat))
{
    const QString swapped = swappedSeparators(dateFormat);
    if (swapped != dateFormat)
        m_dateFormats.append(swapped);
}

QDate DateTimeFormat::withCentury(QDate date) const
{
    if (!m_twoDigitYear || !date.isValid())
        return date;
    const int latest = QDate::currentDate().year() + 19;
    const int year = date.year();
    return date.addYears(latest - year - (latest - year) % 100);
}

QString DateTimeFormat::text(OleDate date) const
{
    const DateAndTime parts = partsOf(date);
    QString out = m_locale.toString(parts.date, m_dateFormats.front());
    // Milliseconds do not show, so they do not count.
    if (parts.time.hour() != 0 || parts.time.minute() != 0 || parts.time.second() != 0)
        out += QLatin1Char(' ') + m_locale.toString(parts.time, m_timeFormat);
    return out;
}

QTime DateTimeFormat::readTime(QStringView text) const
{
    const QTime time = m_locale.toTime(text.toString(), m_readTimeFormat);
    if (time.isValid())
        return time;
    for (const QString &withoutZone : withoutZoneWords(text)) {
        const QTime t = m_locale.toTime(withoutZone, m_readTimeFormat);
        if (t.isValid())
            return t;
    }
    return {};
}

std::optional<OleDate> DateTimeFormat::parseWithFormats(const QString &text, bool dateAlone) const
{
    for (const QString &dateFormat : m_dateFormats) {
        // The wall-clock date and time as written.
        const QDateTime dt = m_locale.toDateTime(text, dateFormat + QLatin1Char(' ') + m_readTimeFormat);
        if (dt.isValid())
            return oleDate(withCentury(dt.date()), dt.time());
        if (!dateAlone)
            continue;
        const QDate d = m_locale.toDate(text, dateFormat);
        if (d.isValid())
            return oleDate(withCentury(d), QTime(0, 0));
    }
    return std::nullopt;
}

std::optional<OleDate> DateTimeFormat::parse(const QString &text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (auto stamp = parseWithFormats(trimmed, true))
        return stamp;
    // A zone word goes with a time, never with a date alone.
    for (const QString &withoutZone : withoutZoneWords(trimmed)) {
        if (auto stamp = parseWithFormats(withoutZone, false))
            return stamp;
    }
    const QDateTime iso = QDateTime::fromString(withTwoDigitTime(trimmed), Qt::ISODateWithMs);
    if (iso.isValid())
        return oleDate(iso.date(), iso.time());
    return std::nullopt;
}

DateTimeReader::DateTimeReader(const DateTimeFormat &format) : m_format(format)
{
}

std::optional<OleDate> DateTimeReader::read(QStringView text)
{
    text = text.trimmed();
    // The date as the text before read it: only the time is left to read.
    if (!m_dateText.isEmpty() && text.startsWith(m_dateText)) {
        const QStringView rest = text.mid(m_dateText.size());
        if (rest.isEmpty())
            return oleDate(m_date, QTime(0, 0));
        if (rest.startsWith(u' ')) {
            const QTime time = m_format.readTime(rest.mid(1));
            if (time.isValid())
                return oleDate(m_date, time);
        }
    }
    const std::optional<OleDate> stamp = m_format.parse(text.toString());
    if (!stamp)
        return stamp;
    // The date's text in whichever form this text holds it, so that the
    // next text of the same date is read quickly.
    m_date = partsOf(*stamp).date;
    m_dateText.clear();
    for (const QString &dateFormat : m_format.m_dateFormats) {
        const QString dateText = m_format.m_locale.toString(m_date, dateFormat);
        if (text.startsWith(dateText)
            && (text.size() == dateText.size() || text[dateText.size()] == u' ')) {
            m_dateText = dateText;
            break;
        }
    }
    return stamp;
}

}  // namespace tovo
