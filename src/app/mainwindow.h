#pragma once

#include <files/datetimetext.h>
#include <settings/layout.h>
#include <settings/options.h>
#include <cube/scramble.h>
#include <session/session.h>
#include <timer/timer.h>

#include <QMainWindow>
#include <QMessageBox>

#include <functional>
#include <memory>

class QTabWidget;

namespace tovo {

class AboutPage;
class HistoryPage;
class HistoryStore;
class KeyboardLayer;
class OptionsPage;
class TimerPage;
class ToolBar;

// What the window reads time from and how it tells the user things; tests
// give their own, the program the real ones.
struct WindowEnvironment {
    QString settingsPath = QStringLiteral("./TovoTimer.ini");
    std::unique_ptr<TickSource> ticks;
    std::unique_ptr<LocalClock> clock;
    std::unique_ptr<TimerSwitch> clockTimer;
    std::unique_ptr<TimerSwitch> pressTimer;
    std::unique_ptr<TimerSwitch> watchTimer;
    // A plain notice (caption, text) with an OK button.
    std::function<void(const QString &, const QString &)> notify;
    // An error that stopped a command.
    std::function<void(const QString &)> error;
    // A question (caption, text) with the given buttons; the answer.
    std::function<QMessageBox::StandardButton(const QString &, const QString &, QMessageBox::StandardButtons)> ask;
    // The file dialogs (caption, filter); an empty name when cancelled. The
    // save dialog asks before it picks an existing file.
    std::function<QString(const QString &, const QString &)> openFileName;
    std::function<QString(const QString &, const QString &)> saveFileName;
    // Where past sessions are kept, for the history page; none, and the
    // page says that the history is not available. Not owned.
    HistoryStore *history = nullptr;
};

// The main window: owns the session, the options and the timer, and shows
// them on four pages.
class TFormMain1 : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int TimerPageIndex = 0;
    static constexpr int HistoryPageIndex = 1;
    static constexpr int OptionsPageIndex = 2;
    static constexpr int AboutPageIndex = 3;
    // Where the tool bar starts over the tab row.
    static constexpr int ToolBarLeft = 200;

    explicit TFormMain1(WindowEnvironment environment = {}, QWidget *parent = nullptr);
    ~TFormMain1() override;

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

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormShortCut(Key key, EventTime time);
    void keyReleased(Key key, EventTime time);
    void TabSheet1Show();
    void splMainChange();
    void splResultChange();
    void chgOtherChange();
    void fitColumnsToGrid();

    // Tool bar commands.
    void connectToolBar();
    void btnClearClick();
    void BtnCenterJustifyClick();
    void btnCopyClick();
    void btnSaveClick();
    void btnOpenClick();
    // The options page's buttons: read and write the settings file.
    void RzButton1Click();
    void RzButton2Click();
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
