#pragma once

#include "windowenvironment.h"

#include <base/datetimetext.h>
#include <history/historyrecorder.h>
#include <history/historystore.h>
#include <scrambles/scramble.h>
#include <session/session.h>
#include <settings/layout.h>
#include <settings/options.h>
#include <timer/timer.h>

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class QTabWidget;

namespace tovo {

class AboutPage;
class HistoryPage;
class HistoryStore;
class KeyboardLayer;
class OptionsPage;
class TimerPage;
class ToolBar;

// The main window: owns the session, the options and the timer, and shows
// them on four pages.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int TimerPageIndex = 0;
    static constexpr int HistoryPageIndex = 1;
    static constexpr int OptionsPageIndex = 2;
    static constexpr int AboutPageIndex = 3;
    // Where the tool bar starts over the tab row.
    static constexpr int ToolBarLeft = 200;

    explicit MainWindow(WindowEnvironment environment = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    Options &options() { return m_options; }
    Session &session() { return m_session; }
    SolveTimer &timer() { return *m_timer; }
    KeyboardLayer &keyboard() { return *m_keyboard; }
    TimerPage &timerPage() { return *m_timerPage; }
    HistoryPage &historyPage() { return *m_historyPage; }
    QTabWidget &pages() { return *m_pages; }
    ToolBar &toolBar() { return *m_toolBar; }
    const Layout &layout() const { return m_layout; }

    // Selects a page unless the clock runs; returns whether it is shown.
    bool selectPage(int index);

    // The history, or null when it could not be opened.
    HistoryStore *history() { return m_history.get(); }
    // The history session the timer writes into, if one is open.
    std::optional<qint64> historySessionId() const;
    HistoryRecorder &recorder() { return *m_recorder; }
    // Puts the stored session `id` on the timer page and continues timing
    // into it; the present session is written to the history and ended
    // first. An error (shown by the caller) when that could not be done:
    // the timer page is then unchanged.
    std::optional<QString> openHistorySession(qint64 id);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startUp();
    void firstShown();
    void keyPressed(Key key, EventTime time);
    void keyReleased(Key key, EventTime time);
    void timerPageShown();
    void clockSplitterMoved();
    void resultSplitterMoved();
    void otherOptionsChanged();
    void fitColumnsToGrid();

    // The pages, the tool bar over the tab row, and the timer's and the
    // session's views.
    void buildPages();
    // The keyboard, the pages and their splitters to the window's handlers.
    void connectPages();
    // Tool bar commands.
    void connectToolBar();
    void clearResultsAsked();
    void defaultColumnWidths();
    void copyReport();
    void saveResultsFile();
    void importResultsFile();
    void saveHistory();
    // Gives recorded attempt n another verdict, unless refused.
    void changeVerdict(int n, Verdict verdict);
    // Why `command` cannot run now: an attempt is under way.
    std::optional<QString> refusalWhileUnderWay(const QString &command) const;
    // Opens the history and takes back the session that was open in it.
    void openHistory();
    // The options and counters follow a session taken from the history.
    void showHistorySession(const HistorySessionInfo &info);
    // The options page's buttons: read and write the settings file.
    void loadSettingsFile();
    void saveSettingsFile();
    // Saves the settings with the window's present layout; false on failure,
    // which has been shown.
    bool saveSettings();
    void replay(const std::function<void()> &change);
    // Runs a handler; an error it throws is shown and stops only that handler.
    void guard(const std::function<void()> &handler);

    WindowEnvironment m_env;
    Options m_options;
    Session m_session;
    ScrambleGenerator m_scrambles;
    DateTimeFormat m_dates;
    KeyboardLayer *m_keyboard = nullptr;
    std::unique_ptr<SolveTimer> m_timer;
    std::unique_ptr<HistoryStore> m_history;
    std::unique_ptr<HistoryRecorder> m_recorder;

    QTabWidget *m_pages = nullptr;
    TimerPage *m_timerPage = nullptr;
    HistoryPage *m_historyPage = nullptr;
    OptionsPage *m_optionsPage = nullptr;
    AboutPage *m_aboutPage = nullptr;
    ToolBar *m_toolBar = nullptr;

    Layout m_layout;
    bool m_shown = false;
};

}  // namespace tovo
