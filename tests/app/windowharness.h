#pragma once

#include "../core/timer_fakes.h"
#include <widgets/objectnames.h>

#include <shell/mainwindow.h>
#include <platform/keyboardlayer.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>

namespace tovo::testing {

// Dates and numbers read the same on every machine: the user's locale is
// simplified Chinese, as for the program's users. Run before main, while no
// locale has been read yet.
inline void pinLocale()
{
    qputenv("LC_ALL", "zh_CN.UTF-8");
    qputenv("LANG", "zh_CN.UTF-8");
}

// The user's data folder of every window in the tests: a folder of their
// own, never the real user's.
inline void isolateUserData()
{
    static QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
}

// A window on fake time: the test fires the timers' ticks and moves the
// clock by hand, and answers the window's questions and file dialogs from
// queues. A question or dialog with no answer queued is answered with
// Cancel or no file, and counted in `unanswered`.
struct Harness {
    explicit Harness(const QString &settingsPath, std::unique_ptr<HistoryStore> history = {})
    {
        isolateUserData();
        WindowEnvironment env;
        env.settingsPath = settingsPath;
        env.history = std::move(history);
        // The history lives beside the settings file.
        env.historyPath = QFileInfo(settingsPath).absoluteDir().filePath(QStringLiteral("history.sqlite3"));
        auto fakeTicks = std::make_unique<FakeTicks>();
        ticks = fakeTicks.get();
        env.clock = std::make_unique<FakeClock>(*ticks);
        env.ticks = std::move(fakeTicks);
        env.clockTimer = std::make_unique<FakeTimer>();
        env.pressTimer = std::make_unique<FakeTimer>();
        env.watchTimer = std::make_unique<FakeTimer>();
        env.notify = [this](const QString &caption, const QString &text) { notices << caption + u'|' + text; };
        env.error = [this](const QString &text) { errors << text; };
        env.ask = [this](const QString &caption, const QString &text, QMessageBox::StandardButtons buttons) {
            questions << caption + u'|' + text;
            if (answers.empty()) {
                ++unanswered;
                return QMessageBox::Cancel;
            }
            const QMessageBox::StandardButton answer = answers.front();
            answers.pop_front();
            if (!buttons.testFlag(answer))
                ++unanswered;  // an answer the question did not offer
            return answer;
        };
        const auto fileDialog = [this](const QString &kind) {
            return [this, kind](const QString &caption, const QString &filter) {
                dialogs << kind + u'|' + caption + u'|' + filter;
                if (fileNames.empty()) {
                    ++unanswered;
                    return QString();
                }
                QString name = fileNames.front();
                fileNames.pop_front();
                return name;
            };
        };
        env.openFileName = fileDialog(QStringLiteral("open"));
        env.saveFileName = fileDialog(QStringLiteral("save"));
        window = std::make_unique<MainWindow>(std::move(env));
        window->resize(900, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Edits take the keyboard focus only in the active window.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void send(QEvent::Type type, int key, quint32 keysym)
    {
        QKeyEvent event(type, key, Qt::NoModifier, 0, keysym, 0);
        QCoreApplication::sendEvent(window->windowHandle(), &event);
    }
    void press(int key, quint32 keysym = 0) { send(QEvent::KeyPress, key, keysym); }
    void release(int key, quint32 keysym = 0) { send(QEvent::KeyRelease, key, keysym); }
    void tap(int key)
    {
        press(key);
        release(key);
    }
    void leftCtrl(bool down)
    {
        send(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Control, KeyboardLayer::LeftCtrlKeysym);
    }
    void rightCtrl(bool down)
    {
        send(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Control, KeyboardLayer::RightCtrlKeysym);
    }

    // Both hands down, held until "Go!", the right hand lifted.
    void start()
    {
        leftCtrl(true);
        rightCtrl(true);
        for (int i = 0; i < 3; ++i) {
            ticks->advance(250);
            window->timer().pressTick();
        }
        window->keyboard().repeatTick();
        rightCtrl(false);
    }
    void stopAfter(quint32 ms)
    {
        leftCtrl(false);
        ticks->advance(ms);
        leftCtrl(true);
        rightCtrl(true);
        leftCtrl(false);
        rightCtrl(false);
    }
    void solve(quint32 ms)
    {
        start();
        stopAfter(ms);
        tap(Qt::Key_Return);
        tap(Qt::Key_Return);
    }

    template <typename T>
    T *find(QAnyStringView name)
    {
        return window->findChild<T *>(name.toString());
    }
    QString text(const char *name) { return find<QLabel>(name)->text(); }
    // What the window shows of the results: the grid row by row with its
    // row labels, then the status panes.
    QStringList shownResults()
    {
        QStringList out;
        const QAbstractItemModel *model = find<QTableView>(objectNames::ResultsGrid)->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList row{model->headerData(r, Qt::Vertical).toString()};
            for (int c = 0; c < model->columnCount(); ++c)
                row << model->index(r, c).data().toString();
            out << row.join(u'|');
        }
        for (const char *pane : {objectNames::CountsPane, objectNames::FastestPane, objectNames::SlowestPane, objectNames::AveragePane, objectNames::StabilityPane})
            out << text(pane);
        return out;
    }
    // Runs a tool bar command as a click on its button would.
    void trigger(const char *name)
    {
        QAction *action = find<QAction>(name);
        QVERIFY2(action, name);
        action->trigger();
    }

    FakeTicks *ticks = nullptr;
    QStringList notices;
    QStringList errors;
    std::deque<QMessageBox::StandardButton> answers;
    QStringList questions;  // "caption|text"
    std::deque<QString> fileNames;
    QStringList dialogs;  // "open|caption|filter" or "save|caption|filter"
    int unanswered = 0;
    std::unique_ptr<MainWindow> window;
};

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Removes the history a window kept in `folder`, with its journal and locks.
inline void removeHistory(const QString &folder)
{
    const QDir dir(folder);
    const QStringList files =
        dir.entryList({QStringLiteral("history.sqlite3*"), QStringLiteral("session-*.lock")}, QDir::Files);
    for (const QString &file : files)
        QFile::remove(dir.filePath(file));
}

// A window started in a folder of its own, on a settings file that exists,
// so that no first-run notice comes up.
struct WindowFixture {
    QTemporaryDir dir;
    QString settings = dir.filePath(QStringLiteral("TovoTimer.ini"));
    std::unique_ptr<Harness> h;

    QString path(const QString &name) const { return dir.filePath(name); }
    void open(const QByteArray &settingsText = {})
    {
        QVERIFY(dir.isValid());
        QVERIFY(writeFile(settings, settingsText));
        h = std::make_unique<Harness>(settings);
    }
    // A new window on the same folder, as after the program was restarted.
    void restart()
    {
        h.reset();
        h = std::make_unique<Harness>(settings);
    }
    // Closes the window and empties the folder.
    void close()
    {
        h.reset();
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        for (const QString &file : files)
            QFile::remove(dir.filePath(file));
    }
};

}  // namespace tovo::testing
