/*
 * Turns a stored session row into the history list's cell texts and sort keys, turns a
 * progress-chart day into its tooltip lines, and checks notes. historyCellText and historySortKey
 * switch over the same columns, so a new HistoryColumn needs a case in both and a header in
 * Headers. Stability is shown and sorted only when stabilityOf finds an average to set the
 * deviation against.
 */
#include "history/historytexts.h"

#include "session/resultvalue.h"
#include "session/statistics.h"

#include <array>
#include <limits>

namespace tovo {

namespace {

// Indexed by the enum value of HistoryColumn, so the entries must stay in the enum's order.
constexpr std::array<const char16_t *, HistoryColumnCount> Headers{
    u"开始时间", u"魔方", u"模式", u"次数", u"DNF+POP", u"最快",
    u"平均",     u"稳定性", u"最佳ao5", u"最佳ao12", u"用时", u"备注",
};

QString modeText(Mode mode)
{
    // Any mode other than Competition reads as practice.
    return mode == Mode::Competition ? QStringLiteral("比赛") : QStringLiteral("练习");
}

QString stabilityOf(const HistoryFigures &figures, const QLocale &locale)
{
    // As the status bar: no average, no stability.
    if (figures.average == 0 || !isValidTime(figures.average))
        return {};
    return stabilityText(figures.stdDev, figures.average, locale) + QLatin1Char('%');
}

// A result value as a sort key: times by their value, then DNF, then POP,
// then no value at all.
qint64 resultKey(ResultValue value)
{
    // 0, which means no figure yet, becomes the largest qint64, so it sorts after DNF and POP;
    // every other value keeps its own number.
    return value == 0 ? std::numeric_limits<qint64>::max() : static_cast<qint64>(value);
}

}  // namespace

QString historyHeader(HistoryColumn column)
{
    return QString::fromUtf16(Headers[static_cast<std::size_t>(column)]);
}

QString historyCellText(const HistorySessionInfo &session, HistoryColumn column, const HistoryTextStyle &style)
{
    const HistoryFigures &f = session.figures;
    switch (column) {
    case HistoryColumn::Start:
        return style.dates.text(session.started);
    case HistoryColumn::CubeKind:
        return session.cubeKind;
    case HistoryColumn::Mode:
        return modeText(session.mode);
    case HistoryColumn::Attempts:
        return QString::number(f.attempts);
    case HistoryColumn::DnfPop:
        return QString::number(f.dnfPop);
    case HistoryColumn::Best:
        return formatResult(f.best, 2, style.showMinute);
    case HistoryColumn::Average:
        return formatResult(f.average, 2, style.showMinute);
    case HistoryColumn::Stability:
        return stabilityOf(f, style.locale);
    // The best averages are kept rounded to hundredths already: written
    // as results they read as the timer page's averages table shows them.
    case HistoryColumn::BestAo5:
        return formatResult(f.bestAo5, 2, style.showMinute);
    case HistoryColumn::BestAo12:
        return formatResult(f.bestAo12, 2, style.showMinute);
    case HistoryColumn::Spent:
        // With no valid time the column stays empty rather than showing 0:00:00.
        return f.validCount > 0 ? spentText(f.validSum) : QString();
    case HistoryColumn::Note:
        return session.note;
    }
    // Reached only for a value outside the named columns.
    return {};
}

QVariant historySortKey(const HistorySessionInfo &session, HistoryColumn column)
{
    const HistoryFigures &f = session.figures;
    switch (column) {
    case HistoryColumn::Start:
        // OleDate stamps sort as plain numbers, so earlier starts come first.
        return session.started;
    case HistoryColumn::CubeKind:
        return session.cubeKind;
    case HistoryColumn::Mode:
        return static_cast<int>(session.mode);
    case HistoryColumn::Attempts:
        return f.attempts;
    case HistoryColumn::DnfPop:
        return f.dnfPop;
    case HistoryColumn::Best:
        return resultKey(f.best);
    case HistoryColumn::Average:
        return resultKey(f.average);
    // Example: a deviation of 500 ms over an average of 10000 ms gives 0.95. stabilityOf runs with
    // the C locale only to learn whether there is a figure at all.
    case HistoryColumn::Stability:
        // Higher is steadier; a session without one sorts below every figure.
        return stabilityOf(f, QLocale::c()).isEmpty() ? -std::numeric_limits<double>::infinity()
                                                      : 1.0 - f.stdDev / f.average;
    case HistoryColumn::BestAo5:
        return resultKey(f.bestAo5);
    case HistoryColumn::BestAo12:
        return resultKey(f.bestAo12);
    case HistoryColumn::Spent:
        return f.validSum;
    case HistoryColumn::Note:
        return session.note;
    }
    return {};
}

QString spentText(qint64 ms)
{
    // Example: 3725999 ms is cut to 3725 s and reads 1:02:05; a negative input is taken as 0 and
    // reads 0:00:00.
    const qint64 seconds = std::max<qint64>(ms, 0) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString historyDayText(const HistoryDay &day, bool showMinute)
{
    QStringList lines;
    lines << day.day.toString(QStringLiteral("yyyy-MM-dd"));
    // The best line is written on every day, unlike the lines below.
    lines << QStringLiteral("最快 %1").arg(formatResult(day.best, 2, showMinute));
    if (day.validCount > 0) {
        // The mean is a double of milliseconds. roundHalfEven rounds it to a whole ResultValue so
        // that it formats like any other result.
        const auto mean = static_cast<ResultValue>(roundHalfEven(day.mean));
        lines << QStringLiteral("平均 %1（%2 次）").arg(formatResult(mean, 2, showMinute)).arg(day.validCount);
    }
    if (day.bestAo5 != 0)
        lines << QStringLiteral("最佳ao5 %1").arg(formatResult(day.bestAo5, 2, showMinute));
    if (day.bestAo12 != 0)
        lines << QStringLiteral("最佳ao12 %1").arg(formatResult(day.bestAo12, 2, showMinute));
    return lines.join(QLatin1Char('\n'));
}

std::optional<QString> noteProblem(const QString &note)
{
    for (const QChar c : note) {
        // Every break counts: newline, carriage return, the Unicode line and paragraph separators
        // and U+0085 next line.
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
            || c == QChar(0x85))
            return QStringLiteral("备注不能换行。");
    }
    // Characters, not UTF-16 units: a character outside the basic plane
    // counts once.
    qsizetype length = 0;
    // Example: 199 letters and one emoji are 201 UTF-16 units but 200 characters, so the note
    // passes.
    for (qsizetype i = 0; i < note.size(); ++i) {
        if (!note.at(i).isLowSurrogate())
            ++length;
    }
    if (length > NoteMaxLength)
        return QStringLiteral("备注最多 %1 个字符，这条有 %2 个。").arg(NoteMaxLength).arg(length);
    return std::nullopt;
}

}  // namespace tovo
