// Kills a process that is timing into the history at random moments and
// checks what the history holds afterwards: every attempt whose settlement
// had returned, an intact file, and a session that rebuilds to the same
// attempts and figures.
//
//   history_crash [--kills N] [--seed S] [--folder DIR]
//
// The child (the same program with --child) restores the history's open
// session, as the timer does at start-up, and settles attempts into it as
// fast as it can, printing each attempt's number once addAttempt returned.
#include "tooloptions.h"

#include <history/historyrecorder.h>
#include <history/sqlitehistorystore.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <random>

using namespace tovo;

namespace {

// What attempt n holds: a value, a scramble (some empty) and a start stamp
// that uses every bit of a double.
ResultValue valueOf(int n)
{
    if (n % 17 == 0)
        return DnfValue;
    if (n % 29 == 0)
        return PopValue;
    return static_cast<ResultValue>(5000 + (n * 7919) % 40000);
}

QString scrambleOf(int n)
{
    return n % 11 == 0 ? QString() : QStringLiteral("R U R' U' F2 D L' B %1").arg(n);
}

OleDate stampOf(int n)
{
    return 46000.0 + n / 86400.0 + 1.0 / 3.0e7;
}

int runChild(const QString &path)
{
    auto opened = SqliteHistoryStore::open(path);
    if (!opened) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.error));
        return 2;
    }
    Options options;
    options.round = 12;
    Session session(options, QLocale::c());
    HistoryRecorder recorder(session, opened.value->get(), QFileInfo(path).absolutePath(),
                             [] { return 46000.0; });
    recorder.setReporter([](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    const auto restored = recorder.restoreLatest();
    if (!restored) {
        std::fprintf(stderr, "%s\n", qPrintable(restored.error));
        return 2;
    }
    for (;;) {
        const int n = session.attemptCount() + 1;
        session.setStartStamp(n, stampOf(n));
        session.addAttempt(valueOf(n), scrambleOf(n));
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
}

struct Check {
    bool ok = true;
    int attempts = 0;
    QString problem;
};

// Opens the history as the timer would after the crash and checks it.
Check checkHistory(const QString &path, int settled)
{
    Check check;
    const auto fail = [&](const QString &why) {
        check.ok = false;
        check.problem = why;
        return check;
    };
    auto opened = SqliteHistoryStore::open(path);
    if (!opened)
        return fail(opened.error);
    SqliteHistoryStore &store = **opened.value;
    {
        QSqlQuery q(store.database());
        if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next())
            return fail(QStringLiteral("integrity_check did not run"));
        if (q.value(0).toString() != QStringLiteral("ok"))
            return fail(QStringLiteral("integrity_check: ") + q.value(0).toString());
    }
    const auto latest = store.latestOpenSession();
    if (!latest)
        return fail(latest.error);
    if (!*latest.value)
        return settled == 0 ? check : fail(QStringLiteral("no open session"));
    const auto loaded = store.loadSession(**latest.value);
    if (!loaded)
        return fail(loaded.error);
    const HistorySession &stored = *loaded.value;
    check.attempts = static_cast<int>(stored.attempts.size());
    // The attempt being written when the kill came may be in or not.
    if (check.attempts < settled)
        return fail(QStringLiteral("lost attempts: %1 settled, %2 stored").arg(settled).arg(check.attempts));
    if (check.attempts > settled + 1)
        return fail(QStringLiteral("%1 stored, only %2 settled").arg(check.attempts).arg(settled));
    for (int n = 1; n <= check.attempts; ++n) {
        const HistoryAttempt &a = stored.attempts[static_cast<std::size_t>(n - 1)];
        if (a != HistoryAttempt{valueOf(n), scrambleOf(n), stampOf(n)})
            return fail(QStringLiteral("attempt %1 differs").arg(n));
    }
    Options options;
    Session rebuilt(options, QLocale::c());
    rebuildSession(rebuilt, stored);
    if (rebuilt.attemptCount() != check.attempts)
        return fail(QStringLiteral("rebuilt %1 attempts").arg(rebuilt.attemptCount()));
    for (int n = 1; n <= check.attempts; ++n) {
        if (rebuilt.time(n) != valueOf(n) || rebuilt.scramble(n) != scrambleOf(n) || rebuilt.startStamp(n) != stampOf(n))
            return fail(QStringLiteral("rebuilt attempt %1 differs").arg(n));
    }
    if (historyFigures(rebuilt) != stored.info.figures)
        return fail(QStringLiteral("the row's figures differ from the rebuilt session's"));
    return check;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const auto option = [&](const QString &name, const QString &fallback) { return optionValue(args, name, fallback); };
    if (args.contains(QStringLiteral("--child")))
        return runChild(option(QStringLiteral("--child"), QString()));

    const int kills = option(QStringLiteral("--kills"), QStringLiteral("100")).toInt();
    const unsigned seed = option(QStringLiteral("--seed"), QStringLiteral("1")).toUInt();
    QTemporaryDir temporary;
    const QString folder = option(QStringLiteral("--folder"), temporary.path());
    const QString path = QDir(folder).filePath(QStringLiteral("history.sqlite3"));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay(0, 400);

    int failures = 0;
    int lastCount = 0;
    for (int k = 1; k <= kills; ++k) {
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QStringLiteral("--child"), path});
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start();
        if (!child.waitForStarted()) {
            std::fprintf(stderr, "kill %d: the child did not start\n", k);
            return 2;
        }
        const int ms = delay(rng);
        QThread::msleep(static_cast<unsigned long>(ms));
        child.kill();  // SIGKILL
        child.waitForFinished(-1);
        const QByteArray out = child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        // The last whole line is the last attempt whose settlement returned.
        int settled = lastCount;
        const QList<QByteArray> lines = out.split('\n');
        for (qsizetype i = lines.size() - 2; i >= 0; --i) {
            if (!lines[i].isEmpty()) {
                settled = lines[i].toInt();
                break;
            }
        }
        const Check check = checkHistory(path, settled);
        if (check.ok)
            std::printf("kill %3d after %3d ms: %5d settled, %5d stored, intact\n", k, ms, settled, check.attempts);
        else
            std::printf("kill %3d after %3d ms: %5d settled, FAILED: %s\n", k, ms, settled, qPrintable(check.problem));
        if (!err.isEmpty())
            std::printf("  child said: %s\n", err.trimmed().constData());
        if (!check.ok || !err.isEmpty())
            ++failures;
        lastCount = check.attempts;
        std::fflush(stdout);
    }
    std::printf("%d kills, %d attempts in the session at the end, %d failures\n", kills, lastCount, failures);
    return failures == 0 ? 0 : 1;
}
