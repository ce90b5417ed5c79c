#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace tovo {

// A local date and time as a count of days since 30 December 1899, the time
// of day being the fraction.
using OleDate = double;

OleDate toOleDate(const QDateTime &local);
QDateTime fromOleDate(OleDate date);

// The text form of a date-time in report headings and results files: the
// date, one space and the time of day in hours, minutes and seconds; the
// time is left out when those are all zero.
class DateTimeFormat {
public:
    // The user's locale: its short date and long time formats.
    static DateTimeFormat system();
    // The short date and long time formats of `locale`.
    static DateTimeFormat forLocale(const QLocale &locale);

    // A time-zone field in `timeFormat` is dropped, with the space beside it.
    DateTimeFormat(QLocale locale, QString dateFormat, QString timeFormat);

    QString text(OleDate date) const;
    // Reads a text written by text(); nothing when it does not parse. Hours,
    // minutes and seconds are read with one or two digits. Also read: a zone word before or after the time, "-" in place of "/" in
    // the date and the other way round, and ISO 8601. The date and time are
    // taken as written, whatever zone the text names. A two-digit year is
    // taken in the century that puts it at most 19 years after the current
    // year.
    std::optional<OleDate> parse(const QString &text) const;

    const QLocale &locale() const { return m_locale; }

private:
    friend class DateTimeReader;
    std::optional<OleDate> parseWithFormats(const QString &text, bool dateAlone) const;
    QDate withCentury(QDate date) const;
    QTime readTime(QStringView text) const;

    QLocale m_locale;
    // The date format first, then its variants with other separators.
    QStringList m_dateFormats;
    QString m_timeFormat;
    QString m_readTimeFormat;  // m_timeFormat with one-or-two-digit fields
    bool m_twoDigitYear;
};

// Reads many texts of one format, as parse() does but quicker for texts
// that share their date: a text starting with the date of the text read
// before it has only its time read. The format must outlive the reader.
class DateTimeReader {
public:
    explicit DateTimeReader(const DateTimeFormat &format);

    std::optional<OleDate> read(QStringView text);

private:
    const DateTimeFormat &m_format;
    QDate m_date;
    QString m_dateText;  // the text of m_date as the last full read found it
};

}  // namespace tovo
