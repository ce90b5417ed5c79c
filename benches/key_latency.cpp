// Measures how closely the recorded time follows the key events: opens a
// window with the keyboard layer and the timer on the real clock, and for
// every stopped attempt prints the recorded time next to the interval
// between the X server timestamps of the start release and the stop press,
// and the interval between the two handlers' own tick readings (what the
// time would be without the events' times). Drive it with xdotool under Xvfb
// (see the README); it exits after the number of attempts given as its
// argument.
#include <platform/devices.h>
#include <platform/keyboardlayer.h>

#include <settings/options.h>
#include <scrambles/scramble.h>
#include <session/session.h>
#include <timer/timer.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

// Notes the timestamp of the last real key press and release.
class Stamps : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!key->isAutoRepeat())
                (event->type() == QEvent::KeyPress ? lastPress : lastRelease) = key->timestamp();
        }
        return false;
    }
    quint64 lastPress = 0;
    quint64 lastRelease = 0;
};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int attempts = argc > 1 ? std::atoi(argv[1]) : 10;

    tovo::Options options;
    tovo::Session session(options, QLocale::c());
    tovo::ScrambleGenerator scrambles;
    const tovo::DateTimeFormat dates = tovo::DateTimeFormat::system();
    tovo::MonotonicTicks ticks;
    tovo::SystemLocalClock clock;
    tovo::KeyboardLayer keyboard;
    tovo::SolveTimer *timerPtr = nullptr;
    tovo::QtTimerSwitch clockTimer([&] { timerPtr->clockTick(); });
    tovo::QtTimerSwitch pressTimer([&] { timerPtr->pressTick(); });
    tovo::QtTimerSwitch watchTimer([&] { timerPtr->inspectionTick(); });
    tovo::SolveTimer timer(session, options, scrambles, dates,
                           tovo::TimerDevices{ticks, clock, keyboard, clockTimer, pressTimer, watchTimer});
    timerPtr = &timer;
    timer.returnToRest();

    QWidget window;
    window.setWindowTitle(QStringLiteral("key-latency"));
    window.resize(300, 200);
    window.show();
    // The filter installed last runs first: the stamps are noted before the
    // keyboard layer hands the key to the timer.
    Stamps stamps;
    keyboard.watch(window.windowHandle());
    window.windowHandle()->installEventFilter(&stamps);

    std::printf("repeats as presses only: %s; repeat delay %d ms, interval %d ms\n",
                keyboard.pressOnlyRepeat() ? "yes" : "no", keyboard.repeatDelay(), keyboard.repeatInterval());
    std::fflush(stdout);

    quint64 startStamp = 0;
    quint32 startTick = 0;
    int done = 0;
    int worst = 0;
    int worstTicks = 0;
    QObject::connect(&keyboard, &tovo::KeyboardLayer::keyDown, &window, [&](tovo::Key key, tovo::EventTime time) {
        const quint32 tick = ticks.tickCount();
        timer.keyDown(key, time);
        if (timer.phase() == tovo::Phase::Finished && startStamp != 0) {
            // Both stamps are the server's 32-bit milliseconds.
            const auto interval = static_cast<quint32>(stamps.lastPress - startStamp);
            const auto handlers = static_cast<qint64>(tick - startTick);
            const int diff = static_cast<int>(static_cast<qint64>(timer.elapsed()) - interval);
            const int tickDiff = static_cast<int>(handlers - interval);
            worst = std::max(worst, std::abs(diff));
            worstTicks = std::max(worstTicks, std::abs(tickDiff));
            std::printf("recorded %6u ms  key events %6u ms  difference %+d ms  (handler ticks %6lld ms, %+d ms)\n",
                        timer.elapsed(), interval, diff, static_cast<long long>(handlers), tickDiff);
            std::fflush(stdout);
            startStamp = 0;
            timer.returnToRest();
            if (++done == attempts) {
                std::printf("worst difference %d ms over %d attempts (handler ticks: %d ms)\n", worst, attempts,
                            worstTicks);
                QCoreApplication::quit();
            }
        }
    });
    QObject::connect(&keyboard, &tovo::KeyboardLayer::keyUp, &window, [&](tovo::Key key, tovo::EventTime time) {
        const quint32 tick = ticks.tickCount();
        timer.keyUp(key, time);
        if (timer.phase() == tovo::Phase::Timing && startStamp == 0) {
            startStamp = stamps.lastRelease;
            startTick = tick;
        }
    });
    return QApplication::exec();
}
