// Times the window: `startup` builds and shows it and returns as soon as it
// is on screen (time the whole process, e.g. with hyperfine); `replay N`
// stores N attempts and rebuilds the grid, the figures and the chart for a
// new round size, printing how long that took; `randomstate` starts with
// random-state scrambles on and prints when the window showed and when the
// first random-state scramble replaced the placeholder, counted from the
// start of main.
#include <widgets/objectnames.h>
#include <shell/mainwindow.h>

#include <scrambles/scramble.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <random>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("startup");

    QTemporaryDir dir;
    tovo::WindowEnvironment env;
    env.settingsPath = dir.filePath(QStringLiteral("TovoTimer.ini"));
    env.notify = [](const QString &, const QString &) {};
    if (mode == u"randomstate") {
        QFile ini(env.settingsPath);
        if (!ini.open(QIODevice::WriteOnly) || ini.write("[Rubik]\r\nRandomState=1\r\n") < 0)
            return 1;
    }
    tovo::MainWindow window(std::move(env));
    window.show();

    if (mode == u"randomstate") {
        QCoreApplication::processEvents();
        const qint64 shown = sinceStart.elapsed();
        const auto *label = window.findChild<QLabel *>(QLatin1String(tovo::objectNames::ScrambleText));
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &app, [&] {
            if (label->text() != QStringView(tovo::PendingScrambleText)) {
                std::printf("window shown after %lld ms, first random-state scramble after %lld ms: %s\n",
                            static_cast<long long>(shown), static_cast<long long>(sinceStart.elapsed()),
                            label->text().toLatin1().constData());
                QCoreApplication::quit();
            }
        });
        poll.start(1);
        return QApplication::exec();
    }

    if (mode == u"startup") {
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return QApplication::exec();
    }

    const int count = argc > 2 ? std::atoi(argv[2]) : 100000;
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> kind(0, 19);
    std::uniform_int_distribution<tovo::ResultValue> ms(5000, 60000);
    tovo::Session &session = window.session();
    for (int n = 1; n <= count; ++n) {
        const int k = kind(rng);
        session.storeAttempt(n, k == 0 ? tovo::DnfValue : k == 1 ? tovo::PopValue : ms(rng),
                             QStringLiteral("R U' F2 L D' B U2 R' F L2 D B' U R2 F' L D2 B2 U' R F2 L' D B U2"));
    }
    session.setAttemptCount(count);
    QCoreApplication::processEvents();

    window.selectPage(tovo::MainWindow::OptionsPageIndex);
    window.options().round = 5;
    QElapsedTimer clock;
    clock.start();
    window.selectPage(tovo::MainWindow::TimerPageIndex);
    QCoreApplication::processEvents();
    std::printf("replayed %d attempts with grid and chart in %lld ms\n", count,
                static_cast<long long>(clock.elapsed()));
    return 0;
}
