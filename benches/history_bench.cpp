// What keeping the history costs:
//  - one settled attempt written into the history, sync included (the
//    whole addAttempt), p50, p99 and the slowest of many;
//  - taking back a 100,000-attempt session: reading it from the file and
//    rebuilding the session (replay included);
//  - with --window PROGRAM, the whole program started on that history until
//    its window is shown (TOVOTIMER_QUIT_AFTER_SHOW), offscreen.
//
//   history_bench [--folder DIR] [--attempts N] [--window PATH/tovotimer]
//
// The folder should be on the disk the history lives on (not a tmpfs).
#include "tooloptions.h"

#include <history/historyrecorder.h>
#include <history/sqlitehistorystore.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace tovo;

namespace {

// Takes the values by value and sorts its own copy, then picks index floor(p·(n−1)) with no
// interpolation. For example, 2000 values at p = 0.99 give 0.99·1999 = 1979.01, so index 1979.
// Callers must pass a non-empty vector.
double percentile(std::vector<double> sorted, double p)
{
    std::sort(sorted.begin(), sorted.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
    return sorted[i];
}

// Every attempt carries this same scramble text, so only the value and the start stamp change from
// one attempt to the next.
const QString Scramble = QStringLiteral("R U' F2 L D' B U2 R' F L2 D B' U R2 F' L D2 B2 U' R F2 L' D B U2");

ResultValue randomValue(std::mt19937 &rng)
{
    // k is drawn uniformly from 0 to 19, so one attempt in 20 is DNF, one in 20 is POP, and the
    // rest are uniform between 5000 and 60000.
    const int k = std::uniform_int_distribution<int>(0, 19)(rng);
    return k == 0 ? DnfValue : k == 1 ? PopValue : std::uniform_int_distribution<ResultValue>(5000, 60000)(rng);
}

void settledAttempts(const QString &folder, int count)
{
    const QString path = QDir(folder).filePath(QStringLiteral("write/history.sqlite3"));
    // Removing the earlier file makes every run start from an empty history.
    QFile::remove(path);
    auto opened = SqliteHistoryStore::open(path);
    if (!opened) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.error));
        return;
    }
    Options options;
    Session session(options, QLocale::c());
    HistoryRecorder recorder(session, opened.value->get(), QString(), [] { return 46000.0; });
    std::mt19937 rng(1);
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(count));
    QElapsedTimer clock;
    for (int n = 1; n <= count; ++n) {
        // The stamp must be set before addAttempt settles attempt n. Adding n/86400 moves the
        // stamp n seconds later when the stamp counts in days, so n = 3600 gives 46000.041666….
        session.setStartStamp(n, 46000.0 + n / 86400.0);
        // The clock is restarted right before addAttempt, so each sample covers only that one
        // call.
        clock.start();
        session.addAttempt(randomValue(rng), Scramble);
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("settled attempt written (%d attempts, sync included): p50 %.3f ms, p99 %.3f ms, max %.3f ms\n",
                count, percentile(ms, 0.5), percentile(ms, 0.99), *std::max_element(ms.begin(), ms.end()));
}

// A history holding one open session of `count` attempts.
bool makeLargeHistory(const QString &path, int count)
{
    // Removing the earlier file leaves this single session as the whole history.
    QFile::remove(path);
    auto opened = SqliteHistoryStore::open(path);
    if (!opened) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.error));
        return false;
    }
    Options options;
    Session session(options, QLocale::c());
    std::mt19937 rng(2);
    for (int n = 1; n <= count; ++n) {
        // Attempts go into the session before any recorder is attached, so nothing is written
        // while they are stored.
        session.storeAttempt(n, randomValue(rng), Scramble);
        session.setStartStamp(n, 46000.0 + n / 86400.0);
    }
    // The attempt count is set once, after all attempts have been stored.
    session.setAttemptCount(count);
    HistoryRecorder recorder(session, opened.value->get(), QString(), [] { return 46000.0; });
    session.replayResults();  // one write of the whole session
    // Success means the recorder reports nothing left unwritten after the replay.
    return !recorder.hasUnwritten();
}

void restore(const QString &folder, int count)
{
    const QString path = QDir(folder).filePath(QStringLiteral("restore/history.sqlite3"));
    if (!makeLargeHistory(path, count))
        return;
    std::vector<double> openMs, loadMs, rebuildMs;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer clock;
        clock.start();
        // Each of the five runs reopens the file, so the open cost is part of every sample.
        auto opened = SqliteHistoryStore::open(path);
        openMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        const auto id = (*opened.value)->latestOpenSession();
        const auto loaded = (*opened.value)->loadSession(**id.value);
        loadMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        Options options;
        Session session(options, QLocale::c());
        clock.restart();
        rebuildSession(session, *loaded.value);
        rebuildMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        // A count that doesn't match is only reported; the run still counts toward the medians.
        if (session.attemptCount() != count)
            std::fprintf(stderr, "rebuilt %d attempts\n", session.attemptCount());
    }
    std::printf("restoring %d attempts (median of 5): open %.1f ms, read %.1f ms, rebuild and replay %.1f ms\n", count,
                percentile(openMs, 0.5), percentile(loadMs, 0.5), percentile(rebuildMs, 0.5));
}

void wholeProgram(const QString &folder, const QString &program, int count)
{
    // The program finds the history under $XDG_DATA_HOME/tovotimer.
    const QString data = QDir(folder).filePath(QStringLiteral("data"));
    const QString path = data + QStringLiteral("/tovotimer/history.sqlite3");
    QDir().mkpath(data + QStringLiteral("/tovotimer"));
    // Removes any SQLite write-ahead-log and shared-memory files left from an earlier run, so they
    // can't be paired with the newly made file.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    if (!makeLargeHistory(path, count))
        return;
    // A settings file, so that no first-run notice waits for a click.
    QFile settings(QDir(folder).filePath(QStringLiteral("TovoTimer.ini")));
    // An empty file is created only when none exists; a settings file that is already there is
    // left untouched.
    if (!settings.exists() && settings.open(QIODevice::WriteOnly))
        settings.close();

    std::vector<double> ms;
    for (int run = 0; run < 5; ++run) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // XDG_DATA_HOME points the program at this history. The offscreen platform lets it run
        // without a display, and the quit flag ends it once its window is shown.
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TOVOTIMER_QUIT_AFTER_SHOW"), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        // The working directory is set to the folder that holds the TovoTimer.ini written above.
        process.setWorkingDirectory(folder);
        QElapsedTimer clock;
        clock.start();
        process.start(program, {});
        // Each sample spans process start-up through exit, and the wait is capped at 60 seconds.
        process.waitForFinished(60000);
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        // A failing run prints its stderr but is still kept among the five samples.
        if (process.exitCode() != 0)
            std::fprintf(stderr, "%s\n", process.readAllStandardError().constData());
    }
    std::printf("whole program to a shown window on %d attempts (median of 5, min %.0f): %.0f ms\n", count,
                *std::min_element(ms.begin(), ms.end()), percentile(ms, 0.5));
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const auto option = [&](const QString &name, const QString &fallback) { return optionValue(args, name, fallback); };
    // The temporary folder is created under the current directory, so by default it sits on that
    // directory's disk. The XXXXXX is replaced to make the name unique, and the folder is deleted
    // when main returns.
    QTemporaryDir temporary(QDir::currentPath() + QStringLiteral("/history-bench-XXXXXX"));
    // When --folder is given, that path is used instead and the temporary folder stays unused.
    const QString folder = option(QStringLiteral("--folder"), temporary.path());
    const int count = option(QStringLiteral("--attempts"), QStringLiteral("100000")).toInt();
    // The settled-attempt timing always uses 2000 attempts; --attempts affects only the restore
    // and whole-program runs.
    settledAttempts(folder, 2000);
    restore(folder, count);
    const QString program = option(QStringLiteral("--window"), QString());
    // The whole program is started only when --window names it.
    if (!program.isEmpty())
        wholeProgram(folder, program, count);
    return 0;
}
