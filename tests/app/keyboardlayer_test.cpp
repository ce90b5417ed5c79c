#include "../core/timer_fakes.h"

#include <platform/keyboardlayer.h>

#include <settings/options.h>
#include <scrambles/scramble.h>
#include <session/session.h>

#include <QKeyEvent>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QWindow>

using namespace tovo;
using namespace tovo::testing;
using namespace Qt::StringLiterals;

namespace {

// A key as X11 reports it: Qt key, keysym and hardware key code.
struct TestKey {
    int qtKey;
    quint32 keysym;
    quint32 code;
};
constexpr TestKey Space{Qt::Key_Space, 0x20, 65};
constexpr TestKey LeftCtrl{Qt::Key_Control, KeyboardLayer::LeftCtrlKeysym, 37};
constexpr TestKey RightCtrl{Qt::Key_Control, KeyboardLayer::RightCtrlKeysym, 105};
constexpr TestKey LetterW{Qt::Key_W, 0x77, 25};

// How the X server repeats a held key.
enum class Server {
    None,        // no server: repeats come marked by Qt, or not at all
    PressOnly,   // the server agreed to repeat with presses alone
    Refusing,    // the server repeats with release and press pairs
};

// A server whose answers the test sets.
struct ServerState {
    bool grantsPressOnly = false;
    bool holdsKey = false;  // what the keymap says of any key
    int asked = 0;
    std::optional<RepeatSettings> settings;
};

class FakeServer : public KeyboardServer {
public:
    explicit FakeServer(ServerState &state) : m_state(state) {}
    bool requestPressOnlyRepeat() override { return m_state.grantsPressOnly; }
    std::optional<RepeatSettings> repeatSettings() override { return m_state.settings; }
    std::optional<bool> isKeyDown(quint32) override
    {
        ++m_state.asked;
        return m_state.holdsKey;
    }

private:
    ServerState &m_state;
};

QString keyName(Key key)
{
    switch (key) {
    case Key::Space:
        return QStringLiteral("Space");
    case Key::Ctrl:
        return QStringLiteral("Ctrl");
    case Key::W:
        return QStringLiteral("W");
    default:
        return QString::number(static_cast<int>(key));
    }
}

}  // namespace

class KeyboardLayerTest : public QObject {
    Q_OBJECT

private:
    void makeLayer(Server server)
    {
        delete layer;
        std::unique_ptr<KeyboardServer> fake;
        if (server != Server::None) {
            state.grantsPressOnly = server == Server::PressOnly;
            fake = std::make_unique<FakeServer>(state);
        }
        layer = new KeyboardLayer(std::move(fake), this);
        layer->watch(&window);
        connect(layer, &KeyboardLayer::keyDown, this, [this](Key key, EventTime time) { note(u'v', key, time); });
        connect(layer, &KeyboardLayer::keyUp, this, [this](Key key, EventTime time) { note(u'^', key, time); });
    }
    void note(QChar direction, Key key, EventTime time)
    {
        seen << direction + keyName(key) + (time ? u'@' + QString::number(*time) : QString());
    }

    // Sends a key event as the platform delivers it; time 0 is an event
    // without a time of its own.
    void send(QEvent::Type type, TestKey key, quint32 time, bool autoRepeat = false)
    {
        QKeyEvent event(type, key.qtKey, Qt::NoModifier, key.code, key.keysym, 0, QString(), autoRepeat);
        event.setTimestamp(time);
        QCoreApplication::sendEvent(&window, &event);
    }
    void press(TestKey key, quint32 time = 0, bool autoRepeat = false)
    {
        send(QEvent::KeyPress, key, time, autoRepeat);
    }
    void release(TestKey key, quint32 time = 0, bool autoRepeat = false)
    {
        send(QEvent::KeyRelease, key, time, autoRepeat);
    }

    QWindow window;
    KeyboardLayer *layer = nullptr;
    ServerState state;
    QStringList seen;

private Q_SLOTS:
    void init()
    {
        state = ServerState{};
        seen.clear();
        makeLayer(Server::None);
    }
    void cleanup()
    {
        delete layer;
        layer = nullptr;
    }

    void ctrlSides_data()
    {
        QTest::addColumn<quint32>("keysym");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        QTest::newRow("left_keysym") << KeyboardLayer::LeftCtrlKeysym << true << false;
        QTest::newRow("right_keysym") << KeyboardLayer::RightCtrlKeysym << false << true;
        QTest::newRow("unknown_side_counts_as_left") << quint32{0} << true << false;
    }
    void ctrlSides()
    {
        QFETCH(quint32, keysym);
        QFETCH(bool, left);
        QFETCH(bool, right);
        const TestKey ctrl{Qt::Key_Control, keysym, 0};
        press(ctrl);
        QCOMPARE(layer->leftCtrlDown(), left);
        QCOMPARE(layer->rightCtrlDown(), right);
        QCOMPARE(seen.join(u' '), u"vCtrl"_s);
        release(ctrl);
        QVERIFY(!layer->leftCtrlDown());
        QVERIFY(!layer->rightCtrlDown());
    }

    // What reaches the timer of a sequence of key events, and how often the
    // server was asked whether a key is down.
    void repeatsAndReleases_data()
    {
        QTest::addColumn<Server>("server");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("asked");
        // Events: P press, R release, p and r marked as auto-repeat by Qt;
        // the key (S Space, W); the time; a release with ! finds the key
        // still down at the server. Expected: v key-down, ^ key-up, @ time.
        QTest::newRow("press_only_repeats")
            << Server::PressOnly << u"PS1000 PS1660 PS1700 RS1720"_s
            << u"vSpace@1000 vSpace@1660 vSpace@1700 ^Space@1720"_s << 0;
        QTest::newRow("pairs_marked_by_qt") << Server::None << u"PS1000 rS1660 pS1660 RS1700"_s
                                            << u"vSpace@1000 vSpace@1660 ^Space@1700"_s << 0;
        QTest::newRow("late_pair") << Server::Refusing << u"PS1000 RS1660! PS1660 RS1700"_s
                                   << u"vSpace@1000 vSpace@1660 ^Space@1700"_s << 2;
        QTest::newRow("kept_release_then_pressed_again") << Server::Refusing << u"PS1000 RS1500! PS1520"_s
                                                         << u"vSpace@1000 ^Space@1500 vSpace@1520"_s << 1;
        QTest::newRow("kept_release_then_another_key") << Server::Refusing << u"PS1000 RS1500! PW1510"_s
                                                       << u"vSpace@1000 ^Space@1500 vW@1510"_s << 1;
        // The key was let go between the repeat and the question: the
        // release counts, the press that completes the repeat does not.
        QTest::newRow("let_go_before_the_server_was_asked")
            << Server::Refusing << u"PS1000 RS1660 PS1660"_s << u"vSpace@1000 ^Space@1660"_s << 1;
        // Without a question to the server a press in the same millisecond
        // as the release is a new press.
        QTest::newRow("press_only_quick_tap_again")
            << Server::PressOnly << u"PS1000 RS1500 PS1500"_s << u"vSpace@1000 ^Space@1500 vSpace@1500"_s << 0;
    }
    void repeatsAndReleases()
    {
        QFETCH(Server, server);
        QFETCH(QString, events);
        QFETCH(QString, expected);
        QFETCH(int, asked);
        makeLayer(server);
        for (const QString &e : events.split(u' ')) {
            const TestKey key = e.at(1) == u'S' ? Space : LetterW;
            const bool held = e.endsWith(u'!');
            const quint32 time = e.mid(2, e.size() - 2 - (held ? 1 : 0)).toUInt();
            state.holdsKey = held;
            const QChar kind = e.at(0);
            if (kind.toUpper() == u'P')
                press(key, time, kind.isLower());
            else
                release(key, time, kind.isLower());
        }
        QCOMPARE(seen.join(u' '), expected);
        QCOMPARE(state.asked, asked);
    }

    void ownRepeatOfHeldCtrl()
    {
        press(LeftCtrl);
        press(RightCtrl);
        layer->repeatTick();
        layer->repeatTick();
        QCOMPARE(seen.join(u' '), u"vCtrl vCtrl vCtrl vCtrl"_s);

        // Only the key pressed last repeats: once it is up, nothing does.
        release(RightCtrl);
        layer->repeatTick();
        QCOMPARE(seen.join(u' '), u"vCtrl vCtrl vCtrl vCtrl ^Ctrl"_s);
        QVERIFY(layer->leftCtrlDown());
    }

    // The layer repeats the keys the server leaves alone, at the server's
    // pace.
    void ownRepeatFollowsTheServer_data()
    {
        QTest::addColumn<bool>("serverRepeatsSpace");
        QTest::addColumn<QString>("expected");
        QTest::newRow("server_repeats_space") << true << u"vSpace@1000 vCtrl@1100 vCtrl"_s;
        QTest::newRow("server_repeating_off") << false << u"vSpace@1000 vSpace vCtrl@1100 vCtrl"_s;
    }
    void ownRepeatFollowsTheServer()
    {
        QFETCH(bool, serverRepeatsSpace);
        QFETCH(QString, expected);
        RepeatSettings settings;
        settings.delayMs = 660;
        settings.intervalMs = 40;
        settings.repeatedKeys.set(Space.code, serverRepeatsSpace);
        state.settings = settings;
        makeLayer(Server::PressOnly);
        QCOMPARE(layer->repeatDelay(), 660);
        QCOMPARE(layer->repeatInterval(), 40);

        press(Space, 1000);
        layer->repeatTick();
        press(LeftCtrl, 1100);  // never repeated by the server
        layer->repeatTick();
        QCOMPARE(seen.join(u' '), expected);
    }

    void focusLossReleasesEverything()
    {
        makeLayer(Server::Refusing);
        press(LeftCtrl, 900);
        press(RightCtrl, 950);
        press(Space, 1000);
        state.holdsKey = true;
        release(Space, 1500);  // kept back
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(&window, &out);
        QVERIFY(!layer->leftCtrlDown());
        QVERIFY(!layer->rightCtrlDown());
        layer->repeatTick();
        // The kept-back release went with the focus; a new press counts.
        press(Space, 1600);
        QCOMPARE(seen.join(u' '), u"vCtrl@900 vCtrl@950 vSpace@1000 vSpace@1600"_s);
    }

    // The layer in front of the timer: a held key rests at "Go!" however its
    // repeats arrive, and the recorded time is the interval between the
    // events that started and stopped the clock, not the ticks between the
    // handlers.
    void heldKeyRestsAtGoUntilLifted_data()
    {
        QTest::addColumn<bool>("space");
        QTest::addColumn<Server>("server");
        QTest::newRow("ctrl_pair") << false << Server::PressOnly;
        QTest::newRow("space_press_only") << true << Server::PressOnly;
        QTest::newRow("space_pairs_marked_by_qt") << true << Server::None;
        QTest::newRow("space_late_pairs") << true << Server::Refusing;
    }
    void heldKeyRestsAtGoUntilLifted()
    {
        QFETCH(bool, space);
        QFETCH(Server, server);
        makeLayer(server);
        Options options;
        options.set(KeyItem::SpaceStart, true);
        Session session(options, QLocale::c());
        ScrambleGenerator scrambles([] { return std::uint64_t{3}; });
        const DateTimeFormat dates(QLocale::c(), QStringLiteral("yyyy-M-d"), QStringLiteral("H:mm:ss"));
        FakeTicks ticks;
        FakeClock clock(ticks);
        FakeTimer clockTimer, pressTimer, watchTimer;
        SolveTimer timer(session, options, scrambles, dates,
                         TimerDevices{ticks, clock, *layer, clockTimer, pressTimer, watchTimer});
        timer.returnToRest();
        connect(layer, &KeyboardLayer::keyDown, this, [&](Key k, EventTime t) { timer.keyDown(k, t); });
        connect(layer, &KeyboardLayer::keyUp, this, [&](Key k, EventTime t) { timer.keyUp(k, t); });

        quint32 time = 10000;
        // One repeat of the held key, as this server delivers it. A late
        // pair's release comes alone, its press only later.
        const auto repeat = [&] {
            time += 40;
            if (!space) {
                layer->repeatTick();
            } else if (server == Server::PressOnly) {
                press(Space, time);
            } else if (server == Server::None) {
                release(Space, time, true);
                press(Space, time, true);
            } else {
                state.holdsKey = true;
                release(Space, time);
                QVERIFY(timer.phase() == Phase::Arming || timer.phase() == Phase::Armed
                        || timer.phase() == Phase::Finished);
                press(Space, time);
            }
        };

        if (space) {
            press(Space, time);
        } else {
            press(LeftCtrl, time);
            press(RightCtrl, time);
        }
        QCOMPARE(timer.statusText(), QStringLiteral("Ready?"));
        for (int i = 0; i < 8; ++i) {
            ticks.advance(250);
            timer.pressTick();
            repeat();
            repeat();
            QCOMPARE(timer.phase(), i < 2 ? Phase::Arming : Phase::Armed);
            QCOMPARE(timer.statusText(), i < 2 ? QStringLiteral("Ready?") : QStringLiteral("Go!"));
        }

        // Lifted: the clock starts, whatever the handler's tick says.
        state.holdsKey = false;
        const quint32 start = time + 25;
        if (space)
            release(Space, start);
        else
            release(RightCtrl, start);
        QCOMPARE(timer.phase(), Phase::Timing);
        ticks.advance(9000);
        const quint32 stop = start + 8765;
        if (space) {
            press(Space, stop);
        } else {
            release(LeftCtrl, start + 100);  // hands off to solve
            press(LeftCtrl, stop - 30);
            press(RightCtrl, stop);
        }
        QCOMPARE(timer.phase(), Phase::Finished);
        QCOMPARE(timer.elapsed(), 8765u);

        // Still held after the stop: the repeats submit nothing.
        time = stop;
        for (int i = 0; i < 5; ++i)
            repeat();
        QCOMPARE(timer.phase(), Phase::Finished);
        QCOMPARE(session.attemptCount(), 0);
    }
};

QTEST_MAIN(KeyboardLayerTest)
#include "keyboardlayer_test.moc"
