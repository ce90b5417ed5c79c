/*
 * Builds the main window's four tab pages and the tool bar that sits over the tab row, wires the
 * keyboard, page and tool bar signals to the window's handlers, and runs start-up: reading
 * settings, placing the window and opening the history last. Every handler runs through guard, so
 * an exception is shown and ends only that handler. Changes that rewrite recorded attempts, such
 * as imports, verdict changes, round sizes and restored sessions, run inside replay, between the
 * timer page's beginReplay and endReplay. The timer's phase gates page changes, input on the tab
 * row, closing and each command that would take the slot of an attempt under way.
 */
#include "mainwindow.h"

#include "historymessages.h"
#include "toolbar.h"
#include "aboutpage/aboutpage.h"
#include "historypage/historypage.h"
#include "optionspage/optionspage.h"
#include "platform/keyboardlayer.h"
#include "timerpage/timerpage.h"
#include "widgets/collapsiblesplitter.h"
#include "widgets/fonts.h"
#include "widgets/objectnames.h"
#include "widgets/resultsfiledialog.h"

#include <resultsfile/resultsfile.h>
#include <scrambles/randomstate.h>
#include <settings/settings.h>
#include <tovo/version.h>
#include <view/windowrules.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <QTabWidget>
#include <QWindow>

#include <exception>

namespace tovo {

namespace {

QString version()
{
    return QString::fromUtf16(ProgramVersion);
}

// The tabs: rounded, each in the colour of its page.
QString tabStyle()
{
    // With four tabs, the timer tab takes the first style, the history and options tabs the middle
    // one, and the about tab the last. Unselected tabs sit 3 pixels lower, so the selected tab
    // stands taller than the rest.
    return QStringLiteral(
        "QTabBar::tab { height: 26px; padding: 0px 12px; margin-right: 2px; border: 1px solid #a0a0a0;"
        " border-bottom: none; border-top-left-radius: 6px; border-top-right-radius: 6px; }"
        "QTabBar::tab:first { background: #ffffe1; }"
        "QTabBar::tab:middle { background: #fffbf0; }"
        "QTabBar::tab:last { background: #ffffff; }"
        "QTabBar::tab:!selected { margin-top: 3px; color: #505050; }"
        "QTabBar::tab:selected { font-weight: bold; }");
}

}  // namespace

// m_options is declared before m_session, so it is already built when the session takes it;
// members are built in declaration order, not in the order of this list.
MainWindow::MainWindow(WindowEnvironment environment, QWidget *parent)
    : QMainWindow(parent), m_env(std::move(environment)), m_session(m_options, QLocale()),
      m_dates(DateTimeFormat::system())
{
    setObjectName(QLatin1String(objectNames::MainWindow));
    // The random-state solvers' tables are built while the window is made.
    cube::startBuildingRandomStateTables();
    // The tick lambdas read m_timer only when they run, so they can be made here, before the timer
    // exists.
    completeEnvironment(m_env, this,
                        TimerTicks{[this] { guard([this] { m_timer->clockTick(); }); },
                                   [this] { guard([this] { m_timer->pressTick(); }); },
                                   [this] { guard([this] { m_timer->inspectionTick(); }); }});
    m_keyboard = new KeyboardLayer(this);
    // Each device is dereferenced here, so completeEnvironment must have filled every one of them.
    m_timer = std::make_unique<SolveTimer>(
        m_session, m_options, m_scrambles, m_dates,
        TimerDevices{*m_env.ticks, *m_env.clock, *m_keyboard, *m_env.clockTimer, *m_env.pressTimer,
                     *m_env.watchTimer});

    // buildPages makes the widgets that the two connect steps wire up, so it must come first.
    buildPages();
    connectPages();
    connectToolBar();

    // Inside guard, a failing start-up is shown and the window is still finished.
    guard([this] { startUp(); });
}

void MainWindow::buildPages()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QLatin1String(objectNames::Pages));
    m_pages->setFont(uiFont(13));
    m_timerPage = new TimerPage(*m_timer, m_session, m_options, m_pages);
    m_optionsPage = new OptionsPage(m_options, m_pages);
    m_aboutPage = new AboutPage(m_pages);
    // The page gets the store once the history is open.
    m_historyPage = new HistoryPage(
        nullptr,
        HistoryPageEnvironment{m_env.ask, m_env.error, m_env.saveFileName, {},
                               [this] {
                                   // The lambda builds the style each time it is called, so it
                                   // reflects ShowMinute as the options stand at that moment.
                                   return HistoryTextStyle{m_dates, m_options.has(ResultItem::ShowMinute), QLocale()};
                               }},
        m_pages);
    // The tab order must match the index constants: timer 0, history 1, options 2, about 3.
    m_pages->addTab(m_timerPage, QStringLiteral("计时(F2)"));
    m_pages->addTab(m_historyPage, QStringLiteral("历史(F4)"));
    m_pages->addTab(m_optionsPage, QStringLiteral("设置(F3)"));
    m_pages->addTab(m_aboutPage, QStringLiteral("说明(F1)"));
    // The filter moves the tool bar when the tab row is resized or moved, and swallows input on
    // the tab row while timing.
    m_pages->tabBar()->installEventFilter(this);
    m_pages->tabBar()->setStyleSheet(tabStyle());
    // The tool bar lies over the tab row, right of the tabs.
    m_toolBar = new ToolBar(m_pages);
    // The bar needs its size before the filter first places it; raise keeps it drawn above the tab
    // row that it overlaps.
    m_toolBar->adjustSize();
    m_toolBar->raise();
    setCentralWidget(m_pages);

    // The view and the listener are both undone in the destructor before the pages are deleted.
    m_timer->setView(m_timerPage);
    m_session.addListener(m_timerPage);
    // This recorder has no store. It exists so that anything running before openHistory can reach
    // it, for example otherOptionsChanged during startUp. openHistory replaces it with a recorder
    // on the opened store.
    m_recorder = std::make_unique<HistoryRecorder>(m_session, nullptr, QString(),
                                                   [this] { return toOleDate(m_env.clock->now()); });
}

void MainWindow::connectPages()
{
    connect(m_keyboard, &KeyboardLayer::keyDown, this,
            [this](Key key, EventTime time) { guard([&] { keyPressed(key, time); }); });
    connect(m_keyboard, &KeyboardLayer::keyUp, this,
            [this](Key key, EventTime time) { guard([&] { keyReleased(key, time); }); });
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        // A page change that slipped past the tab bar while timing is undone.
        if (m_timer->phase() == Phase::Timing && index != TimerPageIndex) {
            m_pages->setCurrentIndex(TimerPageIndex);
            return;
        }
        if (index == TimerPageIndex)
            guard([this] { timerPageShown(); });
        else if (index == HistoryPageIndex)
            guard([this] {
                // Each visit to the history page gives it the current session id, so the page
                // reads the present state.
                m_historyPage->setHeldSession(historySessionId());
                m_historyPage->refresh();
            });
    });
    connect(m_timerPage->clockSplitter(), &CollapsibleSplitter::changed, this, [this] { guard([this] { clockSplitterMoved(); }); });
    connect(m_timerPage->resultSplitter(), &CollapsibleSplitter::changed, this,
            [this] { guard([this] { resultSplitterMoved(); }); });
    connect(m_timerPage, &TimerPage::modeLocked, m_optionsPage, &OptionsPage::setModeLocked);
    // A link on the timer page opens the about page, unless the clock is running.
    connect(m_timerPage, &TimerPage::linkClicked, this, [this] { selectPage(AboutPageIndex); });
    connect(m_timerPage, &TimerPage::verdictRequested, this,
            [this](int n, Verdict verdict) { guard([&] { changeVerdict(n, verdict); }); });
    // An attempt under way keeps its scramble; the next one is of the new kind.
    connect(m_optionsPage, &OptionsPage::cubeChanged, this,
            [this] { guard([this] { m_timer->requestNewScramble(); }); });
    connect(m_optionsPage, &OptionsPage::otherChanged, this, [this] { guard([this] { otherOptionsChanged(); }); });
    connect(m_optionsPage, &OptionsPage::modeChanged, this, [this] { guard([this] { m_recorder->modeChanged(); }); });
    connect(m_optionsPage, &OptionsPage::scrambleImageChanged, m_timerPage, &TimerPage::showScrambleImage);
    // A session opened from the history continues on the timer page.
    connect(m_historyPage, &HistoryPage::openRequested, this, [this](qint64 id) {
        guard([this, id] {
            // On an error the message is shown and the current page stays as it is.
            if (const auto error = openHistorySession(id)) {
                m_env.error(*error);
                return;
            }
            selectPage(TimerPageIndex);
        });
    });
    connect(m_optionsPage, &OptionsPage::saveClicked, this, [this] { guard([this] { saveSettingsFile(); }); });
    connect(m_optionsPage, &OptionsPage::loadClicked, this, [this] { guard([this] { loadSettingsFile(); }); });
}

MainWindow::~MainWindow()
{
    // The recorder goes before the session it listens to and the store.
    m_recorder.reset();
    // The pages read the session and the timer: they go first, while both
    // still exist, and nothing calls them afterwards.
    m_timer->setView(nullptr);
    m_session.removeListener(m_timerPage);
    // The tab row's filter reads the page control, which is going away
    // while the tab row still gets its last events.
    m_pages->tabBar()->removeEventFilter(this);
    // Without this delete, the pages would be destroyed by QObject's destructor, which runs after
    // m_timer and m_session are gone. Deleting them here removes them while both still exist.
    delete m_pages;
}

void MainWindow::startUp()
{
    // This is checked before the read, because a later save creates the file.
    const bool firstRun = !QFileInfo::exists(m_env.settingsPath);
    // A load that stops on a bad value says so; start-up goes on with what
    // was read.
    if (const auto error = readSettingsFile(m_env.settingsPath, m_options, m_layout))
        m_env.error(*error);

    // The saved bounds are the normal state's; a place off every screen is
    // brought back onto the primary one.
    QList<QRect> screens;
    // The screens are collected as available areas, which exclude task bars. The primary screen is
    // moved to the front of the list.
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screens.move(static_cast<qsizetype>(QGuiApplication::screens().indexOf(primary)), 0);
    // The window is placed from the saved bounds, and maximized afterwards if the layout says so,
    // so the normal bounds are kept underneath the maximized state.
    setGeometry(placeOnScreen(m_layout.savedBounds(), screens));
    setWindowState(m_layout.startMaximized ? Qt::WindowMaximized : Qt::WindowNoState);
    // Because m_shown is still false, this applies the stay-on-top flag and the recorder's
    // autosave without showing the window.
    otherOptionsChanged();

    // While the window is hidden, both splitter handlers return early. Setting these positions,
    // and collapsing the result splitter, therefore leaves the stored heights in m_layout
    // untouched.
    m_timerPage->clockSplitter()->setPosition(m_layout.timerHeight);
    m_timerPage->resultSplitter()->setPosition(m_layout.resultHeight);
    m_timerPage->resultSplitter()->collapse();

    // On the first run the about page is opened in place of the timer page.
    if (firstRun) {
        m_env.notify(QStringLiteral("拓沃魔方计时器"), QStringLiteral("第一次运行请先阅读说明"));
        m_pages->setCurrentIndex(AboutPageIndex);
    }

    m_timerPage->applyClockFont();
    const QString v = version();
    setWindowTitle(windowCaption(v));
    m_aboutPage->setCaption(aboutCaption(v));
    QCoreApplication::setApplicationName(applicationTitle(v));

    m_timer->showTime(0, false);
    // The first cube kind is selected, or -1 when there are no kinds. A restored history session
    // can still change this in openHistory.
    m_options.cubeIndex = m_options.cubeKinds.isEmpty() ? -1 : 0;
    m_optionsPage->refresh();
    m_timer->returnToRest();
    m_session.updateStatistics();
    // This comes last, so that a session taken back from the history overrides the round size,
    // mode and cube chosen above.
    openHistory();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show runs the rest. By then the window has a native handle for the keyboard
    // layer to watch.
    if (m_shown)
        return;
    m_shown = true;
    m_keyboard->watch(windowHandle());
    guard([this] { firstShown(); });
}

void MainWindow::firstShown()
{
    // The fit spreads over the grid as the start-up lays it out.
    m_session.ensureRoundSize();
    // Once the round size is applied, the columns are fitted to a width taken from the window's
    // width.
    m_timerPage->fitColumns(width() - 18);
    // The window is visible now, so this call stores the result splitter's height.
    resultSplitterMoved();
    if (m_pages->currentIndex() == TimerPageIndex) {
        timerPageShown();
        m_timerPage->grid()->setFocus();
    }
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Before the first show there is no layout for the timer width to follow.
    if (isVisible())
        m_timerPage->adjustTimerWidth();
}

bool MainWindow::selectPage(int index)
{
    // Asking for the page already shown succeeds even while the clock runs.
    if (index == m_pages->currentIndex())
        return true;
    if (!m_timer->allowsPageChange())
        return false;
    m_pages->setCurrentIndex(index);
    return true;
}

void MainWindow::keyPressed(Key key, EventTime time)
{
    // F1 to F4 choose pages. Any other key leaves page set to nullopt and goes on to the timer.
    const std::optional<int> page = key == Key::F1   ? std::optional(AboutPageIndex)
                                    : key == Key::F2 ? std::optional(TimerPageIndex)
                                    : key == Key::F3 ? std::optional(OptionsPageIndex)
                                    : key == Key::F4 ? std::optional(HistoryPageIndex)
                                                     : std::nullopt;
    // When a page change is refused, the key is dropped entirely and the timer never sees it.
    if (page && !selectPage(*page))
        return;
    // Only the timer page passes keys on. For example, F2 pressed on the timer page is passed to
    // the timer as well, because selectPage returns true.
    if (m_pages->currentIndex() != TimerPageIndex)
        return;
    m_timerPage->grid()->setFocus();
    m_timer->keyDown(key, time);
}

void MainWindow::keyReleased(Key key, EventTime time)
{
    // Every key-down on the timer page put the focus on the grid, so its
    // key-ups are the grid's.
    if (m_pages->currentIndex() == TimerPageIndex)
        m_timer->keyUp(key, time);
}

void MainWindow::timerPageShown()
{
    m_timerPage->applyClockFont();
    m_timerPage->showKeySettings();
    clockSplitterMoved();
    // The round option is clamped to RoundRange before it is compared with the grid's present
    // round size.
    const int size = Options::RoundRange.clamp(m_options.round);
    // A new layout gives the columns the default width; nothing refits them.
    if (size != m_session.roundSize())
        replay([&] { m_session.applyRoundSize(size); });
}

void MainWindow::fitColumnsToGrid()
{
    const QTableView *grid = m_timerPage->grid();
    // The target width is the width of the grid's viewport plus the width of its row header.
    m_timerPage->fitColumns(grid->viewport()->width() + grid->verticalHeader()->width());
}

void MainWindow::connectToolBar()
{
    // Each name must match an action made by the tool bar, because lookup is by name. The order of
    // this list does not have to follow the order of the buttons.
    const std::array<std::pair<const char *, std::function<void()>>, 14> commands{{
        {objectNames::SessionReportAction, [this] { m_timer->writeSessionReport(); }},
        {objectNames::RoundReportAction, [this] { m_timer->writeRoundReport(); }},
        {objectNames::ClearResultsAction, [this] { clearResultsAsked(); }},
        {objectNames::NewScrambleAction, [this] { m_timer->requestNewScramble(); }},
        {objectNames::DnfAction, [this] { m_timer->recordDnf(); }},
        {objectNames::PopAction, [this] { m_timer->recordPop(); }},
        {objectNames::PlusTwoAction, [this] { m_timer->recordPlusTwo(); }},
        {objectNames::DefaultWidthsAction, [this] { defaultColumnWidths(); }},
        {objectNames::FitWidthsAction, [this] { fitColumnsToGrid(); }},
        {objectNames::CopyReportAction, [this] { copyReport(); }},
        {objectNames::SaveResultsAction, [this] { saveResultsFile(); }},
        {objectNames::ImportResultsAction, [this] { importResultsFile(); }},
        {objectNames::SaveHistoryAction, [this] { saveHistory(); }},
        // Closing passes the close rules like any other way of closing.
        {objectNames::ExitAction, [this] { close(); }},
    }};
    for (const auto &[name, command] : commands) {
        connect(m_toolBar->action(QLatin1String(name)), &QAction::triggered, this,
                [this, command] { guard(command); });
    }
}

void MainWindow::clearResultsAsked()
{
    // With no attempts, the question is not asked.
    if (m_session.attemptCount() == 0)
        return;
    if (m_env.ask(QStringLiteral("注意"), QStringLiteral("清除全部成绩？"), QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        m_timer->clearResults();
}

void MainWindow::defaultColumnWidths()
{
    // 65 pixels a column.
    m_timerPage->fitColumns(65 * m_session.grid().columnCount());
}

void MainWindow::copyReport()
{
    QGuiApplication::clipboard()->setText(m_timer->report());
}

void MainWindow::saveResultsFile()
{
    // With no attempts, no dialog opens. A cancelled dialog gives an empty path and nothing is
    // written.
    if (m_session.attemptCount() == 0)
        return;
    const QString path = chooseResultsFileToWrite(QStringLiteral("保存成绩"), m_env.saveFileName, m_env.ask);
    if (path.isEmpty())
        return;
    if (const auto error = saveResults(path, m_session, m_dates))
        m_env.error(*error);
}

void MainWindow::importResultsFile()
{
    // An import would take the slot that holds the start of the attempt
    // under way.
    if (const auto refusal = refusalWhileUnderWay(QStringLiteral("导入历史成绩"))) {
        m_timerPage->showStatusMessage(*refusal);
        return;
    }
    // An empty session is always appended to without a question. Yes replaces, No appends, and
    // Cancel or closing the box stops the import.
    ImportMode mode = ImportMode::Append;
    if (m_session.attemptCount() > 0) {
        switch (m_env.ask(QStringLiteral("确定"), QStringLiteral("导入历史成绩，是否清除现有成绩？"),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            mode = ImportMode::Replace;
            break;
        case QMessageBox::No:
            break;
        default:
            return;
        }
    }
    // The results are cleared only when a file is chosen and reads whole.
    const QString path = m_env.openFileName(QStringLiteral("导入历史成绩"), resultsFileFilter());
    if (path.isEmpty())
        return;
    std::optional<QString> error;
    replay([&] { error = importResults(path, m_session, m_dates, mode); });
    if (error) {
        m_env.error(*error);
        return;
    }
    // The counts are updated only after a successful import.
    m_timer->updateCounts();
}

void MainWindow::changeVerdict(int n, Verdict verdict)
{
    // A replay would take the slot that holds the start of the attempt
    // under way; a refusal is told, as for recording a DNF.
    std::optional<QString> refusal = refusalWhileUnderWay(QStringLiteral("修改判罚"));
    // The timer's phase is checked first; the session's own reasons are asked only when the phase
    // allows the change.
    if (!refusal)
        refusal = m_session.verdictRefusal(n, verdict);
    if (refusal) {
        m_timerPage->showStatusMessage(*refusal);
        return;
    }
    replay([&] { m_session.setVerdict(n, verdict); });
    m_timer->updateCounts();
}

std::optional<QString> MainWindow::refusalWhileUnderWay(const QString &command) const
{
    switch (m_timer->phase()) {
    case Phase::Timing:
        return QStringLiteral("计时中不能%1").arg(command);
    case Phase::Finished:
        return QStringLiteral("请先提交、记录或作废本次成绩，再%1").arg(command);
    // At rest and in any other phase, nothing is refused.
    default:
        return std::nullopt;
    }
}

void MainWindow::loadSettingsFile()
{
    // The settings file is read again, layout included, but the window's bounds are not applied
    // again here.
    const Mode mode = m_options.mode;
    const auto error = readSettingsFile(m_env.settingsPath, m_options, m_layout);
    // The mode changes only between sessions.
    if (m_session.modeLocked())
        m_options.mode = mode;
    // The pages are refreshed before any error is shown, so the values that were read are already
    // on screen.
    m_optionsPage->refresh();
    m_timerPage->showScrambleImage();
    otherOptionsChanged();
    if (error)
        m_env.error(*error);
}

void MainWindow::saveSettingsFile()
{
    saveSettings();
}

void MainWindow::replay(const std::function<void()> &change)
{
    m_timerPage->beginReplay();
    change();
    m_timerPage->endReplay();
}

void MainWindow::clockSplitterMoved()
{
    if (!isVisible())
        return;
    const int position = m_timerPage->clockSplitter()->position();
    // The font is scaled from the old timerHeight to the new position, so timerHeight must still
    // hold the old value here; it is updated only afterwards.
    m_options.fontSize = scaledClockFontSize(m_options.fontSize, position, m_layout.timerHeight);
    m_timerPage->applyClockFont();
    m_layout.timerHeight = static_cast<quint16>(position);
    m_timerPage->adjustTimerWidth();
}

void MainWindow::resultSplitterMoved()
{
    if (!isVisible())
        return;
    // A collapsed splitter does not overwrite the stored height, so the height kept is the last
    // one seen while the splitter was open.
    if (!m_timerPage->resultSplitter()->isCollapsed())
        m_layout.resultHeight = static_cast<quint16>(m_timerPage->resultSplitter()->position());
}

void MainWindow::otherOptionsChanged()
{
    // Nothing happens unless the option differs from the recorder's current autosave setting.
    if (m_recorder && m_recorder->autoSave() != m_options.has(OtherItem::AutoSaveHistory)) {
        m_recorder->setAutoSave(m_options.has(OtherItem::AutoSaveHistory));
        // Turned on: what was kept back goes in now.
        if (m_recorder->autoSave()) {
            if (const auto error = m_recorder->saveAll())
                m_env.error(*error);
        }
    }
    const bool onTop = m_options.has(OtherItem::StayOnTop);
    // If the flag already matches, the window is not touched.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Setting a window flag hides a visible widget, so a window that has been shown is shown
    // again.
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (m_shown)
        show();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Timing blocks closing only when NoExitWhenTiming is set.
    if (m_timer->phase() == Phase::Timing && m_options.has(OtherItem::NoExitWhenTiming)) {
        event->ignore();
        return;
    }
    // The question is asked only when there is a history, autosave is off and something is
    // unwritten.
    if (m_history && !m_recorder->autoSave() && m_recorder->hasUnwritten()) {
        switch (m_env.ask(windowTitle(), unsavedHistoryQuestion(),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            if (const auto error = m_recorder->saveAll()) {
                // The window stays so that nothing is lost.
                m_env.error(*error);
                event->ignore();
                return;
            }
            break;
        case QMessageBox::No:
            break;
        default:
            event->ignore();
            return;
        }
    }
    // If saving the settings fails, the window stays open; the error has already been shown.
    if (m_options.has(OtherItem::AutoSave) && !saveSettings()) {
        event->ignore();
        return;
    }
    // The cursor is released last, once nothing can still cancel the close.
    m_timerPage->confineCursor(false);
    event->accept();
}

bool MainWindow::saveSettings()
{
    const QRect bounds = geometry();
    // The current geometry and the maximized state are recorded in the layout before the settings
    // are written.
    m_layout.current = WindowState{isMaximized(), bounds.top(), bounds.left(), bounds.height(), bounds.width()};
    if (const auto error = writeSettingsFile(m_env.settingsPath, m_options, m_layout)) {
        m_env.error(*error);
        return false;
    }
    return true;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pages->tabBar() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        // At x 200, or right after the tabs when they reach further.
        const QRect tabs = m_pages->tabBar()->geometry();
        // For example, if the tabs end at x 150, the bar goes at 200; if they end at x 260, it
        // goes at 261.
        m_toolBar->move(std::max(ToolBarLeft, tabs.right() + 1), 0);
    }
    // The tab row takes no clicks, wheels or keys while the clock runs.
    if (watched == m_pages->tabBar() && m_timer->phase() == Phase::Timing) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            // Returning true swallows the event, so the tab row never sees it.
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::guard(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        // The exception text is read in the local 8-bit encoding.
        m_env.error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        m_env.error(QStringLiteral("未知错误"));
    }
}

}  // namespace tovo
