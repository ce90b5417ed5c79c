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
// date, one space and the time; the time is left out at exactly midnight.
class DateTimeFormat {
public:
    // The user's locale: its short date and long time formats.
    static DateTimeFormat system();
    // The short date and long time formats of `locale`.
    static DateTimeFormat forLocale(const QLocale &locale);

    DateTimeFormat(QLocale locale, QString dateFormat, QString timeFormat);

    QString text(OleDate date) const;
    // Reads a text written by text(); nothing when it does not parse. A
    // two-digit year is taken in the century that puts it at most 19 years
    // after the current year.
    std::optional<OleDate> parse(const QString &text) const;

    const QLocale &locale() const { return m_locale; }

private:
    friend class DateTimeReader;
    QDate withCentury(QDate date) const;

    QLocale m_locale;
    QString m_dateFormat;
    QString m_timeFormat;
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
    enum class Zone { None, Leading, Trailing };

    std::optional<OleDate> readTime(QStringView timeText) const;

    const DateTimeFormat &m_format;
    // The time format without its time-zone field, and where that field
    // stands; empty when the time cannot be read on its own.
    QString m_timeFormat;
    Zone m_zone = Zone::None;
    QDate m_date;
    QString m_dateText;  // the text of m_date
};

}  // namespace tovo
