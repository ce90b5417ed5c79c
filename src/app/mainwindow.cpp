/*
 * Builds the main window around one session, one options object and one solve timer, and fills any
 * device or dialog hook that the caller's environment left empty with a real one. Keyboard events,
 * tab changes, splitter moves and option edits reach the timer and the timer page through guard,
 * so an exception from one handler is shown as an error and the event loop goes on. Setup runs in
 * a fixed order: the constructor wires everything and ends with FormCreate, the first showEvent
 * starts keyboard watching and runs FormShow, and TabSheet1Show runs each time the timer page
 * comes up. While the clock runs, tab-row input is swallowed, page switches depend on the timer,
 * and closing can be refused.
 */
#include "mainwindow.h"

#include "aboutpage.h"
#include "collapsiblesplitter.h"
#include "fonts.h"
#include "optionspage.h"
#include "platform/devices.h"
#include "platform/keyboardlayer.h"
#include "timerpage.h"

#include <tovo/version.h>
#include <windowrules.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QHeaderView>
#include <QTableView>
#include <QWindow>

#include <exception>

namespace tovo {

namespace {

QString version()
{
    // The version is held as UTF-16 text. The window caption, the about page caption and the
    // application name are all built from this one value.
    return QString::fromUtf16(ProgramVersion);
}

}  // namespace

// m_session is handed m_options, which is declared before it and so is already constructed when
// the session is built.
TFormMain1::TFormMain1(WindowEnvironment environment, QWidget *parent)
    : QMainWindow(parent), m_env(std::move(environment)), m_session(m_options, QLocale()),
      m_dates(DateTimeFormat::system())
{
    setObjectName(QStringLiteral("FormMain1"));
    // A device the environment already supplies is kept, and only a missing one is replaced. The
    // timer callbacks call m_timer, which is created further down, and each runs through guard.
    if (!m_env.ticks)
        m_env.ticks = std::make_unique<MonotonicTicks>();
    if (!m_env.clock)
        m_env.clock = std::make_unique<SystemLocalClock>();
    if (!m_env.clockTimer)
        m_env.clockTimer = std::make_unique<QtTimerSwitch>([this] { guard([this] { m_timer->Timer1Timer(); }); });
    if (!m_env.pressTimer)
        m_env.pressTimer = std::make_unique<QtTimerSwitch>([this] { guard([this] { m_timer->tmPressTimer(); }); });
    if (!m_env.watchTimer)
        m_env.watchTimer = std::make_unique<QtTimerSwitch>([this] { guard([this] { m_timer->tmWatchTimer(); }); });
    if (!m_env.notify) {
        // A notice has no parent widget. An error is parented to this window and takes its title
        // as the caption.
        m_env.notify = [](const QString &caption, const QString &text) {
            QMessageBox::information(nullptr, caption, text);
        };
    }
    if (!m_env.error) {
        m_env.error = [this](const QString &text) { QMessageBox::critical(this, windowTitle(), text); };
    }

    // The window is the keyboard layer's Qt parent, so it deletes the layer.
    m_keyboard = new KeyboardLayer(this);
    // The timer holds references to devices that m_env owns. m_env is the first member, so it is
    // destroyed last and outlives m_timer.
    m_timer = std::make_unique<SolveTimer>(
        m_session, m_options, m_scrambles, m_dates,
        TimerDevices{*m_env.ticks, *m_env.clock, *m_keyboard, *m_env.clockTimer, *m_env.pressTimer,
                     *m_env.watchTimer});

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("RzPageControl1"));
    m_pages->setFont(uiFont(13));
    m_timerPage = new TimerPage(*m_timer, m_session, m_options, m_pages);
    m_optionsPage = new OptionsPage(m_options, m_pages);
    m_aboutPage = new AboutPage(m_pages);
    m_pages->addTab(m_timerPage, QStringLiteral("计时(F2)"));
    m_pages->addTab(m_optionsPage, QStringLiteral("设置(F3)"));
    m_pages->addTab(m_aboutPage, QStringLiteral("说明(F1)"));
    // The filter lets eventFilter swallow clicks, wheels and keys on the tab row while the clock
    // runs.
    m_pages->tabBar()->installEventFilter(this);
    setCentralWidget(m_pages);

    m_timer->setView(m_timerPage);
    m_session.setObserver(m_timerPage);

    // A key-down goes to FormShortCut and a key-up goes to keyReleased, each through guard.
    connect(m_keyboard, &KeyboardLayer::keyDown, this, [this](Key key) { guard([&] { FormShortCut(key); }); });
    connect(m_keyboard, &KeyboardLayer::keyUp, this, [this](Key key) { guard([&] { keyReleased(key); }); });
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        // A page change that slipped past the tab bar while timing is undone.
        if (m_timer->phase() == Phase::Timing && index != TimerPageIndex) {
            m_pages->setCurrentIndex(TimerPageIndex);
            return;
        }
        // Each return to the timer page reapplies its font, its key settings and the round size.
        if (index == TimerPageIndex)
            guard([this] { TabSheet1Show(); });
    });
    connect(m_timerPage->splMain(), &CollapsibleSplitter::changed, this, [this] { guard([this] { splMainChange(); }); });
    connect(m_timerPage->splResult(), &CollapsibleSplitter::changed, this,
            [this] { guard([this] { splResultChange(); }); });
    // The mode lock passes straight from the timer page to the options page without going through
    // the window.
    connect(m_timerPage, &TimerPage::modeLocked, m_optionsPage, &OptionsPage::setModeLocked);
    connect(m_timerPage, &TimerPage::linkClicked, this, [this] { selectPage(AboutPageIndex); });
    // Picking another cube kind draws a new scramble.
    connect(m_optionsPage, &OptionsPage::cubeChanged, this, [this] { guard([this] { m_timer->NewScramble(); }); });

    // FormCreate runs under guard, so a failure during setup is shown as an error instead of
    // escaping the constructor.
    guard([this] { FormCreate(); });
}

TFormMain1::~TFormMain1()
{
    // The pages read the session and the timer: they go first, while both
    // still exist, and nothing calls them afterwards.
    m_timer->setView(nullptr);
    m_session.setObserver(nullptr);
    // Without this delete, the QWidget base destructor would delete the pages only after m_timer
    // and m_session, which are members, had already been destroyed.
    delete m_pages;
}

void TFormMain1::FormCreate()
{
    // The program counts as running for the first time when no settings file exists at the
    // environment's path.
    const bool firstRun = !QFileInfo::exists(m_env.settingsPath);

    // Size and position are set before maximizing, so 900×700 at the origin is the geometry the
    // window restores to.
    resize(900, 700);
    move(0, 0);
    m_startMaximized = firstRun;
    if (m_startMaximized)
        setWindowState(Qt::WindowMaximized);
    // The window is not shown yet, so chgOtherChange only sets the stay-on-top flag and does not
    // call show.
    chgOtherChange();

    m_timerPage->splMain()->setPosition(m_timerHeight);
    m_timerPage->splResult()->setPosition(m_resultHeight);
    // The result pane starts collapsed. Its open height stays in m_resultHeight for when it is
    // expanded.
    m_timerPage->splResult()->collapse();

    if (firstRun) {
        m_env.notify(QStringLiteral("拓沃魔方计时器"), QStringLiteral("第一次运行请先阅读说明"));
        m_pages->setCurrentIndex(AboutPageIndex);
    }

    m_timerPage->ApplyTimerFont();
    const QString v = version();
    setWindowTitle(windowCaption(v));
    m_aboutPage->setCaption(aboutCaption(v));
    QCoreApplication::setApplicationName(applicationTitle(v));

    m_timer->ShowTime(0, false);
    m_timer->setView(m_timerPage);
    m_optionsPage->refresh();
    // An empty list of cube kinds gives -1, which means no selection; otherwise the first kind is
    // chosen, and the second refresh shows that choice.
    m_options.cubeIndex = m_options.cubeKinds.isEmpty() ? -1 : 0;
    m_optionsPage->refresh();
    m_timer->ResetTimer();
    m_session.UpdateStatistics();
}

void TFormMain1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show counts. Later shows, such as the one chgOtherChange triggers, skip the
    // setup below.
    if (m_shown)
        return;
    m_shown = true;
    // The keyboard watch is started here, after the window has been shown, because a top-level
    // widget has its window handle by then.
    m_keyboard->watch(windowHandle());
    guard([this] { FormShow(); });
}

void TFormMain1::FormShow()
{
    m_timerPage->FitColumns(width() - 18);
    // splResultChange does nothing while the window is hidden, so the result height is first
    // recorded here.
    splResultChange();
    if (m_pages->currentIndex() == TimerPageIndex) {
        TabSheet1Show();
        m_timerPage->grid()->setFocus();
    }
}

void TFormMain1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Resize events that come before the first show do not adjust the timer width.
    if (isVisible())
        m_timerPage->AdjustTimerWidth();
}

bool TFormMain1::selectPage(int index)
{
    // The current page always counts as shown, even while the timer would refuse a change.
    if (index == m_pages->currentIndex())
        return true;
    if (!m_timer->allowsPageChange())
        return false;
    m_pages->setCurrentIndex(index);
    return true;
}

void TFormMain1::FormShortCut(Key key)
{
    if (key == Key::F1 || key == Key::F2 || key == Key::F3) {
        // The F1, F2 and F3 keys each select a page, and a refused switch drops the key entirely.
        // For example, F2 pressed on the options page switches to the timer page and is then also
        // passed to the timer; F3 pressed on the timer page switches away and stops at the check
        // below.
        const int page = key == Key::F1 ? AboutPageIndex : key == Key::F2 ? TimerPageIndex : OptionsPageIndex;
        if (!selectPage(page))
            return;
    }
    if (m_pages->currentIndex() != TimerPageIndex)
        return;
    // The focus is moved to the grid before the key reaches the timer, which keyReleased relies
    // on.
    m_timerPage->grid()->setFocus();
    m_timer->sgCubeKeyDown(key);
}

void TFormMain1::keyReleased(Key key)
{
    // Every key-down on the timer page put the focus on the grid, so its
    // key-ups are the grid's.
    if (m_pages->currentIndex() == TimerPageIndex)
        m_timer->sgCubeKeyUp(key);
}

void TFormMain1::TabSheet1Show()
{
    m_timerPage->ApplyTimerFont();
    m_timerPage->ShowKeySettings();
    splMainChange();
    // The round setting is clamped into RoundRange before it is compared with the session's round
    // size.
    const int size = Options::RoundRange.clamp(m_options.round);
    if (size != m_session.roundSize()) {
        // The session is changed only when the round size differs, so showing the page again with
        // the same setting leaves the session alone.
        replay([&] { m_session.ApplyRoundSize(size); });
        // The columns are refitted to the grid's viewport plus its row-header width.
        m_timerPage->FitColumns(m_timerPage->grid()->viewport()->width() + m_timerPage->grid()->verticalHeader()->width());
    }
}

void TFormMain1::replay(const std::function<void()> &change)
{
    // The change is bracketed between the page's beginReplay and endReplay calls.
    m_timerPage->beginReplay();
    change();
    m_timerPage->endReplay();
}

void TFormMain1::splMainChange()
{
    if (!isVisible())
        return;
    const int position = m_timerPage->splMain()->position();
    // The font size is scaled from the old height m_timerHeight to the new position, so
    // m_timerHeight is updated only after this step.
    m_options.fontSize = scaledClockFontSize(m_options.fontSize, position, m_timerHeight);
    m_timerPage->ApplyTimerFont();
    m_timerHeight = position;
    m_timerPage->AdjustTimerWidth();
}

void TFormMain1::splResultChange()
{
    if (!isVisible())
        return;
    // A collapsed pane's position is not stored, so expanding it brings back the last open height.
    if (!m_timerPage->splResult()->isCollapsed())
        m_resultHeight = m_timerPage->splResult()->position();
}

void TFormMain1::chgOtherChange()
{
    const bool onTop = m_options.has(OtherItem::StayOnTop);
    // The early return avoids re-showing the window when the flag already matches the option.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // In Qt, changing window flags hides a shown window, so the window is shown again, but only
    // once it has been shown before.
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (m_shown)
        show();
}

void TFormMain1::closeEvent(QCloseEvent *event)
{
    // The option lets a running solve block the close; in every other case the cursor is released
    // first.
    if (m_timer->phase() == Phase::Timing && m_options.has(OtherItem::NoExitWhenTiming)) {
        event->ignore();
        return;
    }
    m_timerPage->confineCursor(false);
    event->accept();
}

bool TFormMain1::eventFilter(QObject *watched, QEvent *event)
{
    // The tab row takes no clicks, wheels or keys while the clock runs.
    if (watched == m_pages->tabBar() && m_timer->phase() == Phase::Timing) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            // Returning true consumes the event, so the tab bar never sees it.
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain1::guard(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        // The text of a std::exception is read as local 8-bit, and any other thrown value gets a
        // fixed unknown-error text.
        m_env.error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        m_env.error(QStringLiteral("未知错误"));
    }
}

}  // namespace tovo
