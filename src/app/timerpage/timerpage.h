#pragma once

#include "resultsgridview.h"
#include "platform/beeper.h"
#include "platform/cursorconfinement.h"

#include <session/session.h>
#include <timer/timer.h>

#include <QLabel>
#include <QWidget>

#include <array>
#include <vector>

class QMenu;
class QPlainTextEdit;

namespace tovo {

class AveragesBox;
class CollapsibleSplitter;
class ResultChart;
class ResultGridModel;
class TimerStatusBar;

// The timer page: the clock with its status strip, the scramble, the
// results grid, the report and chart pane and the status bar. It shows what
// the timer and the session hold and passes on what the user does to them.
class ScrambleImage;

class TimerPage : public QWidget, public TimerView, public SessionListener {
    Q_OBJECT

public:
    TimerPage(SolveTimer &timer, Session &session, Options &options, QWidget *parent = nullptr);

    CollapsibleSplitter *clockSplitter() const { return m_clockSplitter; }
    CollapsibleSplitter *resultSplitter() const { return m_resultSplitter; }
    ResultsGridView *grid() const { return m_grid; }
    AveragesBox *averages() const { return m_averages; }
    ResultChart *chart() const { return m_chart; }

    void applyClockFont();
    void showKeySettings();
    void fitColumns(int width);
    void adjustTimerWidth() override;
    // Shows or hides the scramble picture as the option says, drawing the
    // shown scramble.
    void showScrambleImage();
    // A passing message in the status bar, beside its panes, for a while.
    void showStatusMessage(const QString &text);
    QString statusMessage() const;
    // Replays feed the grid and the chart in one batch.
    void beginReplay();
    void endReplay();

    // TimerView
    void statusChanged() override;
    void clockLabelChanged(ClockLabel label) override;
    void gradeChanged() override;
    void scrambleChanged() override;
    void scramblePending() override;
    void countsChanged() override;
    void currentCellChanged() override;
    void collapseReportPane() override;
    void reportChanged() override;
    void confineCursor(bool on) override;
    void beep() override;
    void inspectionCall() override;

    // SessionListener
    void gridReset() override;
    void gridRowsAppended(int first, int last) override;
    void gridCellChanged(int column, int row) override;
    void chartCleared() override;
    void chartPointAdded(double x, double seconds, double average) override;
    void statusPanesChanged() override;
    void averagesChanged() override;
    void modeLockChanged(bool locked) override;

    // The menu of recorded attempt n's verdict: 无惩罚, +2 and DNF, its own
    // checked; choosing one asks for it with verdictRequested. Null when n
    // is not recorded. The caller owns the menu.
    QMenu *verdictMenu(int n, QWidget *parent);

Q_SIGNALS:
    void modeLocked(bool locked);
    void linkClicked();
    void verdictRequested(int n, tovo::Verdict verdict);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildClockArea();
    QWidget *buildResultArea();
    // Selects attempts first to last in the grid.
    void selectAttempts(int first, int last);
    QLabel *clockLabel(ClockLabel label) const;
    void applyColumnWidths();

    SolveTimer &m_timer;
    Session &m_session;
    Options &m_options;

    CollapsibleSplitter *m_clockSplitter = nullptr;
    CollapsibleSplitter *m_resultSplitter = nullptr;
    QWidget *m_clockArea = nullptr;
    QWidget *m_clockPanel = nullptr;
    QWidget *m_gradePanel = nullptr;
    std::array<QLabel *, 4> m_clockLabels{};
    QLabel *m_decimalPoint = nullptr;
    QLabel *m_statusWord = nullptr;
    QLabel *m_gradeComment = nullptr;
    QLabel *m_scrambleText = nullptr;
    ScrambleImage *m_scrambleImage = nullptr;
    ResultsGridView *m_grid = nullptr;
    ResultGridModel *m_model = nullptr;
    // Widths of the grid's columns from the round labels on, as last set.
    std::vector<int> m_columnWidths;
    AveragesBox *m_averages = nullptr;
    QPlainTextEdit *m_output = nullptr;
    ResultChart *m_chart = nullptr;
    TimerStatusBar *m_statusBar = nullptr;
    Beeper m_beeper;
    // The judge's calls: higher and shorter than the warning.
    Beeper m_callBeeper{nullptr, 1600, 30};
    CursorConfinement m_cursor;
};

}  // namespace tovo
