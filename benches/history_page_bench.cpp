// Times the history page on a filled history (see history_fill): showing
// the page with its list and chart drawn, and opening one session from it
// into the timer page, drawn. Works on a copy of the file, since opening a
// session writes into the history.
//
//   tovo_history_page_bench PATH [--runs N] [--session ID]
//
// Without --session the session with the most attempts is opened.
#include "tooloptions.h"
#include <widgets/objectnames.h>

#include <historypage/historypage.h>
#include <shell/mainwindow.h>

#include <history/historystore.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Returns the upper middle value for an even count; 4 values give index 2. runs ≥ 1 keeps the
// vector non-empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Lets the window lay out and paint what changed.
void draw(QWidget &window)
{
    // The first pass handles pending layout, repaint paints at once, and the second pass handles
    // whatever painting posted.
    QCoreApplication::processEvents();
    window.repaint();
    QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // args[1] is taken as the history path; the options are read from the other arguments.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tovo_history_page_bench PATH [--runs N] [--session ID]\n");
        return 2;
    }
    const int runs = std::max(1, optionValue(args, QStringLiteral("--runs"), QStringLiteral("5")).toInt());
    qint64 sessionId = optionValue(args, QStringLiteral("--session"), QStringLiteral("0")).toLongLong();

    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("history.sqlite3"));
    // The copy goes into a fresh temporary folder, so the target doesn't exist yet and the given
    // file stays unchanged.
    if (!QFile::copy(args[1], copy)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(args[1]));
        return 1;
    }
    tovo::WindowEnvironment env;
    env.settingsPath = dir.filePath(QStringLiteral("TovoTimer.ini"));
    env.historyPath = copy;
    // Notices are dropped, errors go to stderr, and every question is answered No, so no dialog
    // blocks a run.
    env.notify = [](const QString &, const QString &) {};
    env.error = [](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
    env.ask = [](const QString &, const QString &, QMessageBox::StandardButtons) { return QMessageBox::No; };
    tovo::MainWindow window(std::move(env));
    window.resize(1000, 700);
    window.show();
    draw(window);
    if (!window.history())
        return 1;

    std::vector<double> showing;
    std::vector<double> opening;
    tovo::HistoryPage &page = window.historyPage();
    std::size_t sessions = 0;
    for (int run = 0; run < runs; ++run) {
        // Switching to the timer page first makes each run show the history page again from the
        // start.
        window.selectPage(tovo::MainWindow::TimerPageIndex);
        draw(window);
        QElapsedTimer timer;
        timer.start();
        window.selectPage(tovo::MainWindow::HistoryPageIndex);
        draw(window);
        showing.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        sessions = static_cast<std::size_t>(page.list()->model()->rowCount());

        // The session is chosen only on the first run, as the one listed with the most attempts;
        // later runs open the same session.
        if (sessionId == 0) {
            auto list = window.history()->listSessions();
            if (!list || list.value->empty())
                return 1;
            sessionId = std::max_element(list.value->begin(), list.value->end(), [](const auto &a, const auto &b) {
                            return a.figures.attempts < b.figures.attempts;
                        })->id;
        }
        page.selectIds({sessionId});
        timer.restart();
        // The open action is found by its object name and triggered; the timing covers the open
        // and the drawing that follows.
        page.findChild<QAction *>(QLatin1String(tovo::objectNames::HistoryOpenAction))->trigger();
        draw(window);
        opening.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        // A successful open must land on the timer page; otherwise the benchmark exits with 1.
        if (window.pages().currentIndex() != tovo::MainWindow::TimerPageIndex)
            return 1;
    }
    std::printf("%zu sessions; page shown (list and chart drawn): median %.1f ms, first %.1f ms\n", sessions,
                median(showing), showing.front());
    std::printf("session %lld of %d attempts opened into the timer page and drawn: median %.1f ms, first %.1f ms\n",
                static_cast<long long>(sessionId), window.session().attemptCount(), median(opening), opening.front());
    return 0;
}
