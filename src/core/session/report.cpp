/*
 * Builds the plain-text reports for a run of attempts: a heading, one entry per attempt, a
 * trimmed-average line and, optionally, the run's duration. The options select which parts appear.
 * roundReport and totalReport work out the attempt range and pass figures from the session to
 * generateReport, which does all the formatting. formatTimeSpan turns two day-based date-times
 * into a days/hours/minutes/seconds text.
 */
#include "session/report.h"

#include "session/grade.h"
#include "session/session.h"
#include "session/statistics.h"

#include <QStringList>

#include <cmath>

namespace tovo {

QString formatTimeSpan(OleDate start, OleDate end)
{
    // OleDate differences are in days, so multiplying by 86400000 gives milliseconds.
    const double ms = roundHalfEven((end - start) * 86400000.0);
    // Written as a negation so that NaN and negative spans also give an empty text.
    if (!(ms >= 1000.0))
        return {};
    // For example, 3725400 ms is 3725 s, which gives 0 days, 1 hour, 2 minutes and 5 seconds,
    // shown as "1小时2分5秒".
    auto seconds = static_cast<qint64>(ms) / 1000;
    const qint64 days = seconds / 86400;
    seconds %= 86400;
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    seconds %= 60;

    QString text;
    if (days > 0)
        text += QString::number(days) + QStringLiteral("天");
    if (hours > 0)
        text += QString::number(hours) + QStringLiteral("小时");
    if (minutes > 0)
        text += QString::number(minutes) + QStringLiteral("分");
    if (seconds > 0)
        text += QString::number(seconds) + QStringLiteral("秒");
    return text;
}

ReportWriter::ReportWriter(const Session &session, const Options &options,
                           const DateTimeFormat &dates)
    : m_session(session), m_options(options), m_dates(dates)
{
}

std::optional<QString> ReportWriter::generateReport(int first, int count, double best,
                                                    double worst, double average,
                                                    double stdDev) const
{
    // The range check uses the last attempt, first + count - 1, which must exist in the session.
    if (count < 4 || first < 1 || first + count - 1 > m_session.attemptCount())
        return std::nullopt;
    const bool showMinute = m_options.has(ResultItem::ShowMinute);
    const int last = first + count - 1;

    QString heading;
    if (m_options.has(ResultItem::WithStartTime))
        heading += m_dates.text(m_session.startStamp(first));
    heading += QStringLiteral("连续") + QString::number(count) + QStringLiteral("次")
               + (m_options.blind ? QStringLiteral("盲拧") : QStringLiteral("还原"))
               + m_options.selectedCubeKind() + QStringLiteral("魔方by拓沃计时器(")
               + m_options.modeText() + QLatin1Char(')');
    QStringList lines{heading};

    const bool withScrambles = m_options.has(ResultItem::WithScrambles);
    const bool twoPerLine = m_options.has(ResultItem::TwoPerLine) && !withScrambles;
    bool previousMarked = false;
    double validSum = 0.0;
    int validCount = 0;
    for (int n = first; n <= last; ++n) {
        const ResultValue value = m_session.time(n);
        if (isValidTime(value)) {
            validSum += value;
            ++validCount;
        }

        // The result is right-aligned so the number and result fill 14 columns. For example, "[3]"
        // and "12.34" get 14 - 3 - 5 = 6 spaces.
        const QString number = QLatin1Char('[') + QString::number(n) + QLatin1Char(']');
        const QString result = m_session.attemptText(n);
        QString entry = number
                        + QString(std::max<qsizetype>(0, 14 - number.size() - result.size()),
                                  QLatin1Char(' '))
                        + result;
        bool marked = true;
        // Every attempt equal to best is marked "+", ties included. The "-" mark goes only to
        // attempts that are not also equal to best.
        if (value == best)
            entry += QLatin1Char('+');
        else if (value == worst)
            entry += QLatin1Char('-');
        else
            marked = false;
        if (withScrambles)
            entry += QStringLiteral(" (") + m_session.scramble(n) + QLatin1Char(')');

        // With two per line, every second attempt of the run joins the previous line. One space
        // fewer follows a marked entry, which makes up for its extra mark character and keeps the
        // columns aligned.
        const bool oddPosition = (n - first) % 2 == 1;
        if (twoPerLine && oddPosition)
            lines.last() += QString(previousMarked ? 3 : 4, QLatin1Char(' ')) + entry;
        else
            lines.append(entry);
        previousMarked = marked;
    }

    // The trimmed average drops the best and the worst; a DNF or POP takes
    // the worst's place. Fewer than two valid times leave no average.
    ResultValue trimmed = DnfValue;
    // For example, five valid times of 10000 to 14000 ms summing to 60000 give (60000 - 10000 -
    // 14000) / 3 = 12000. With invalid attempts, only best is taken out of the valid sum.
    if (validCount == count)
        trimmed = static_cast<ResultValue>(roundHalfEven((validSum - best - worst) / (count - 2)));
    else if (validCount >= 2)
        trimmed = static_cast<ResultValue>(roundHalfEven((validSum - best) / (validCount - 1)));

    QString averageLine = QStringLiteral("去头尾平均：") + formatResult(trimmed, 2, showMinute);
    if (m_options.has(ResultItem::WithGrades))
        averageLine += QLatin1Char(' ') + gradeComment(trimmed, m_options);
    if (m_options.has(ResultItem::WithStability)) {
        averageLine += QStringLiteral(" 稳定性：");
        // When the average is zero, the stability label is written with no value after it.
        if (average != 0.0)
            averageLine += stabilityText(stdDev, average, m_session.locale()) + QLatin1Char('%');
    }
    lines.append(averageLine);

    if (m_options.has(ResultItem::WithTimeSpan)) {
        // A run that ends with a DNF or POP ends when that attempt started.
        const ResultValue lastValue = m_session.time(last);
        // Only whole seconds of the last solve are added, so its milliseconds are dropped from the
        // span.
        const double solveSeconds = isValidTime(lastValue) ? lastValue / 1000 : 0;
        const OleDate end = m_session.startStamp(last) + solveSeconds / 86400.0;
        lines.append(QStringLiteral("共耗时") + formatTimeSpan(m_session.startStamp(first), end));
    }
    return lines.join(QStringLiteral("\r\n"));
}

std::optional<QString> ReportWriter::roundReport(int row) const
{
    const ResultGrid &grid = m_session.grid();
    const int R = m_session.roundSize();
    // A row whose first cell is empty holds no attempts, and R == 0 means the session has no
    // rounds.
    if (R == 0 || row < 1 || grid.cell(1, row).isEmpty())
        return std::nullopt;
    const int first = (row - 1) * R + 1;
    // A partial last round holds (attemptCount - 1) % R + 1 attempts. For example, with R = 5 and
    // 12 attempts, row 3 starts at attempt 11 and holds 2, which generateReport refuses because it
    // needs at least four.
    const int count = grid.cell(R, row).isEmpty() ? (m_session.attemptCount() - 1) % R + 1 : R;
    const RoundFigures &figures = m_session.round(row);
    return generateReport(first, count, figures.best, figures.worst, figures.average,
                          figures.stdDev);
}

std::optional<QString> ReportWriter::totalReport() const
{
    if (m_session.attemptCount() < 3)
        return std::nullopt;
    // The figures at index 0 are used for the whole session, but the spread comes from
    // sessionStdDev rather than from those figures.
    const RoundFigures &figures = m_session.round(0);
    return generateReport(1, m_session.attemptCount(), figures.best, figures.worst,
                          figures.average, m_session.sessionStdDev());
}

}  // namespace tovo
