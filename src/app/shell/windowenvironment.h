#pragma once

#include <history/historystore.h>
#include <timer/timerdevices.h>

#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>

namespace tovo {

// What the window reads time from and how it tells the user things; tests
// give their own, the program the real ones.
struct WindowEnvironment {
    QString settingsPath = QStringLiteral("./TovoTimer.ini");
    // The history database; empty for $XDG_DATA_HOME/tovotimer/history.sqlite3.
    // Lock files of the sessions held are kept beside it.
    QString historyPath;
    // A store to use in place of opening the file (tests); the locks still
    // live beside historyPath.
    std::unique_ptr<HistoryStore> history;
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
};

// What the window's own timers run on each tick.
struct TimerTicks {
    std::function<void()> clock;
    std::function<void()> press;
    std::function<void()> watch;
};

// Fills in what `environment` leaves empty with the real devices and
// dialogs: the monotonic tick count and the local clock, Qt timers that run
// `ticks`, message boxes and file dialogs over `window`.
void completeEnvironment(WindowEnvironment &environment, QWidget *window, const TimerTicks &ticks);

}  // namespace tovo
