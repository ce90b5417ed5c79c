/*
 * Holds one string constant for each named widget, action and option control of the main window
 * and its pages, grouped by where the item sits, plus a helper that names the members of numbered
 * groups.
 */
#pragma once

#include <QLatin1String>
#include <QString>

namespace tovo::objectNames {

// The object names of the window's widgets and actions: the window sets
// them and the tests find things by them, so one spelling serves both and
// a misspelt name does not compile.

inline constexpr char MainWindow[] = "mainWindow";
// The page container and the timer, options, about and history pages.
inline constexpr char Pages[] = "pages";
inline constexpr char TimerPage[] = "timerPage";
inline constexpr char OptionsPage[] = "optionsPage";
inline constexpr char AboutPage[] = "aboutPage";
inline constexpr char HistoryPage[] = "historyPage";
// The tool bar and its actions. The string need not match the constant, as "recordDnf" for
// DnfAction shows, and only the string is what a lookup by object name sees.
inline constexpr char ToolBar[] = "toolBar";
inline constexpr char SessionReportAction[] = "sessionReport";
inline constexpr char RoundReportAction[] = "roundReport";
inline constexpr char ClearResultsAction[] = "clearResults";
inline constexpr char NewScrambleAction[] = "newScramble";
inline constexpr char DnfAction[] = "recordDnf";
inline constexpr char PopAction[] = "recordPop";
inline constexpr char PlusTwoAction[] = "recordPlusTwo";
// The verdict menu and its three choices, named apart from the recording actions above.
inline constexpr char VerdictMenu[] = "verdictMenu";
inline constexpr char NoPenaltyVerdict[] = "verdictNone";
inline constexpr char PlusTwoVerdict[] = "verdictPlusTwo";
inline constexpr char DnfVerdict[] = "verdictDnf";
inline constexpr char DefaultWidthsAction[] = "defaultColumnWidths";
inline constexpr char FitWidthsAction[] = "fitColumnWidths";
inline constexpr char CopyReportAction[] = "copyReport";
inline constexpr char SaveResultsAction[] = "saveResults";
inline constexpr char ImportResultsAction[] = "importResults";
inline constexpr char SaveHistoryAction[] = "saveHistory";
inline constexpr char ExitAction[] = "exit";
// The clock and result splitters. A lookup by name returns a single object, so no two objects that
// a test searches for should share a name.
inline constexpr char ClockSplitter[] = "clockSplitter";
inline constexpr char ResultSplitter[] = "resultSplitter";
// The clock area and its digit labels, one for each unit from minutes to hundredths, plus the
// decimal point.
inline constexpr char ClockArea[] = "clockArea";
inline constexpr char ClockPanel[] = "clockPanel";
inline constexpr char MinutesLabel[] = "minutes";
inline constexpr char SecondsLabel[] = "seconds";
inline constexpr char TenthsLabel[] = "tenths";
inline constexpr char HundredthsLabel[] = "hundredths";
inline constexpr char DecimalPoint[] = "decimalPoint";
inline constexpr char GradePanel[] = "gradePanel";
inline constexpr char StatusWord[] = "statusWord";
inline constexpr char GradeComment[] = "gradeComment";
inline constexpr char ScrambleBox[] = "scrambleBox";
inline constexpr char ScrambleText[] = "scrambleText";
inline constexpr char ScrambleImage[] = "scrambleImage";
// The results box and what shows the results: the grid, the report text, the chart with its time
// and average series, and the averages table with its copy action.
inline constexpr char ResultsBox[] = "resultsBox";
inline constexpr char ResultsGrid[] = "resultsGrid";
inline constexpr char ReportText[] = "reportText";
inline constexpr char ResultChart[] = "resultChart";
inline constexpr char ChartTimes[] = "chartTimes";
inline constexpr char ChartAverage[] = "chartAverage";
inline constexpr char AveragesBox[] = "averagesBox";
inline constexpr char AveragesTable[] = "averagesTable";
inline constexpr char CopyAveragesAction[] = "copyAverages";
// The status bar and its panes: counts, fastest, slowest, average, stability, the four start and
// stop key panes, and the message pane.
inline constexpr char StatusBar[] = "statusBar";
inline constexpr char CountsPane[] = "countsPane";
inline constexpr char FastestPane[] = "fastestPane";
inline constexpr char SlowestPane[] = "slowestPane";
inline constexpr char AveragePane[] = "averagePane";
inline constexpr char StabilityPane[] = "stabilityPane";
inline constexpr char CtrlStartPane[] = "ctrlStartPane";
inline constexpr char SpaceStartPane[] = "spaceStartPane";
inline constexpr char CtrlStopPane[] = "ctrlStopPane";
inline constexpr char SpaceStopPane[] = "spaceStopPane";
inline constexpr char MessagePane[] = "messagePane";
inline constexpr char LinkLabel[] = "linkLabel";
// The history page's widgets. Each chart series has a matching show toggle, and each of the four
// actions has a button named after it.
inline constexpr char HistoryState[] = "historyState";
inline constexpr char HistorySplitter[] = "historySplitter";
inline constexpr char HistoryList[] = "historyList";
inline constexpr char HistoryKind[] = "historyKind";
inline constexpr char HistoryChart[] = "historyChart";
inline constexpr char HistoryBestSeries[] = "historyBest";
inline constexpr char HistoryMeanSeries[] = "historyMean";
inline constexpr char HistoryAo5Series[] = "historyAo5";
inline constexpr char HistoryAo12Series[] = "historyAo12";
inline constexpr char ShowHistoryBest[] = "showHistoryBest";
inline constexpr char ShowHistoryMean[] = "showHistoryMean";
inline constexpr char ShowHistoryAo5[] = "showHistoryAo5";
inline constexpr char ShowHistoryAo12[] = "showHistoryAo12";
inline constexpr char HistoryOpenAction[] = "historyOpen";
inline constexpr char HistoryExportAction[] = "historyExport";
inline constexpr char HistoryNoteAction[] = "historyNote";
inline constexpr char HistoryDeleteAction[] = "historyDelete";
// The buttons carry a "Button" suffix, so they never share a name with the action for the same
// task.
inline constexpr char HistoryOpenButton[] = "historyOpenButton";
inline constexpr char HistoryExportButton[] = "historyExportButton";
inline constexpr char HistoryNoteButton[] = "historyNoteButton";
inline constexpr char HistoryDeleteButton[] = "historyDeleteButton";
// The options page: its title and one name for each setting control. Controls that are numbered
// groups name their items through itemName.
inline constexpr char OptionsTitle[] = "optionsTitle";
inline constexpr char AboutTitle[] = "aboutTitle";
inline constexpr char AboutText[] = "aboutText";
inline constexpr char CubeKind[] = "cubeKind";
inline constexpr char Blind[] = "blind";
inline constexpr char RoundSize[] = "roundSize";
inline constexpr char ScrambleLength[] = "scrambleLength";
inline constexpr char InspectionTime[] = "inspectionTime";
inline constexpr char WcaInspection[] = "wcaInspection";
inline constexpr char RandomState[] = "randomState";
inline constexpr char ShowScrambleImage[] = "showScrambleImage";
inline constexpr char ClockFont[] = "clockFont";
inline constexpr char ClockFontSize[] = "clockFontSize";
inline constexpr char ClockBold[] = "clockBold";
inline constexpr char ClockColour[] = "clockColour";
inline constexpr char Mode[] = "mode";
inline constexpr char AutoPop[] = "autoPop";
inline constexpr char AutoDnf[] = "autoDnf";
inline constexpr char MaxPop[] = "maxPop";
inline constexpr char DnfTime[] = "dnfTime";
inline constexpr char ResultOptions[] = "resultOptions";
inline constexpr char OtherOptions[] = "otherOptions";
inline constexpr char KeyOptions[] = "keyOptions";
inline constexpr char LoadSettingsButton[] = "loadSettings";
inline constexpr char SaveSettingsButton[] = "saveSettings";

// Item `index` of a numbered group (the buttons of a radio group, the boxes
// of a check group): the group's name followed by the index.
inline QString itemName(const char *group, int index)
{
    // QLatin1String reads the group up to its terminating null. The index is appended in decimal
    // without padding, so itemName(Mode, 2) is "mode2", index 10 gives "mode10", and a negative
    // index keeps its minus sign, as in "mode-1".
    return QLatin1String(group) + QString::number(index);
}

}  // namespace tovo::objectNames
