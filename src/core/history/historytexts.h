#pragma once

#include "base/datetimetext.h"
#include "history/historystore.h"

#include <QLocale>
#include <QString>
#include <QVariant>

#include <optional>

namespace tovo {

// The columns of the history's session list, in the order shown.
enum class HistoryColumn {
    Start,
    CubeKind,
    Mode,
    Attempts,
    DnfPop,
    Best,
    Average,
    Stability,
    BestAo5,
    BestAo12,
    Spent,
    Note,
};
inline constexpr int HistoryColumnCount = static_cast<int>(HistoryColumn::Note) + 1;

QString historyHeader(HistoryColumn column);

// How figures are written: the start as `dates` writes it, singles and the
// session average as results (cut to hundredths, minutes from 60 s with
// showMinute), the best ao5 and ao12 as rounded averages, the stability as
// the status bar shows it, the time spent solving as H:MM:SS. A figure the
// session does not have yet is an empty text.
struct HistoryTextStyle {
    DateTimeFormat dates;
    bool showMinute = false;
    QLocale locale;
};

QString historyCellText(const HistorySessionInfo &session, HistoryColumn column, const HistoryTextStyle &style);

// What a column sorts by: the raw number for a figure, so that 9.99 comes
// before 10.00; a figure not there yet sorts after every time and a DNF
// after the times. Text columns sort by their text.
QVariant historySortKey(const HistorySessionInfo &session, HistoryColumn column);

// Time spent as H:MM:SS (hours as many as there are), seconds cut.
QString spentText(qint64 ms);

// A day of the progress chart in a few lines: the date, the best single,
// the mean of the valid times and the best ao5 and ao12 when there are.
QString historyDayText(const HistoryDay &day, bool showMinute);

inline constexpr int NoteMaxLength = 200;

// Why a note cannot be kept: longer than NoteMaxLength characters or
// holding a line break; nothing when it can.
std::optional<QString> noteProblem(const QString &note);

}  // namespace tovo
