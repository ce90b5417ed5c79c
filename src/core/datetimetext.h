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

    DateTimeFormat(QLocale locale, QString dateFormat, QString timeFormat);

    QString text(OleDate date) const;
    // Reads a text written by text(); nothing when it does not parse.
    std::optional<OleDate> parse(const QString &text) const;

    const QLocale &locale() const { return m_locale; }

private:
    QLocale m_locale;
    QString m_dateFormat;
    QString m_timeFormat;
};

}  // namespace tovo
