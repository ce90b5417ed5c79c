#include "../core/timer_fakes.h"

#include <platform/keyboardlayer.h>

#include <settings/options.h>
#include <cube/scramble.h>
#include <session/session.h>

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace tovo;
using namespace tovo::testing;

class KeyboardLayerTest : public QObject {
    Q_OBJECT

private:
    // Sends a key event as X11 delivers it: Qt key, native keysym and the
    // auto-repeat mark.
    void send(QEvent::Type type, int key, quint32 keysym, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, 0, keysym, 0, QString(), autoRepeat);
        QCoreApplication::sendEvent(&window, &event);
    }
    void press(int key, quint32 keysym, bool autoRepeat = false)
    {
        send(QEvent::KeyPress, key, keysym, autoRepeat);
    }
    void release(int key, quint32 keysym, bool autoRepeat = false)
    {
        send(QEvent::KeyRelease, key, keysym, autoRepeat);
    }
    // A held key on X11: auto-repeat release and press pairs.
    void autoRepeat(int key, quint32 keysym, int pairs)
    {
        for (int i = 0; i < pairs; ++i) {
            release(key, keysym, true);
            press(key, keysym, true);
        }
    }

    static constexpr quint32 SpaceKeysym = 0x20;

    QWindow window;
    KeyboardLayer *layer = nullptr;

private Q_SLOTS:
    void init()
    {
        layer = new KeyboardLayer(this);
        layer->watch(&window);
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
        QSignalSpy downs(layer, &KeyboardLayer::keyDown);
        press(Qt::Key_Control, keysym);
        QCOMPARE(layer->leftCtrlDown(), left);
        QCOMPARE(layer->rightCtrlDown(), right);
        QCOMPARE(downs.count(), 1);
        QCOMPARE(downs.at(0).at(0).value<Key>(), Key::Ctrl);
        release(Qt::Key_Control, keysym);
        QVERIFY(!layer->leftCtrlDown());
        QVERIFY(!layer->rightCtrlDown());
    }

    void autoRepeatPairsAreDropped()
    {
        QSignalSpy downs(layer, &KeyboardLayer::keyDown);
        QSignalSpy ups(layer, &KeyboardLayer::keyUp);
        press(Qt::Key_Space, SpaceKeysym);
        autoRepeat(Qt::Key_Space, SpaceKeysym, 5);
        QCOMPARE(downs.count(), 1);
        QCOMPARE(ups.count(), 0);
        release(Qt::Key_Space, SpaceKeysym);
        QCOMPARE(ups.count(), 1);
        QCOMPARE(ups.at(0).at(0).value<Key>(), Key::Space);
    }

    void heldKeyRepeatsUntilReleased()
    {
        QSignalSpy downs(layer, &KeyboardLayer::keyDown);
        press(Qt::Key_Control, KeyboardLayer::LeftCtrlKeysym);
        press(Qt::Key_Control, KeyboardLayer::RightCtrlKeysym);
        QCOMPARE(downs.count(), 2);
        layer->repeatTick();
        layer->repeatTick();
        QCOMPARE(downs.count(), 4);
        QCOMPARE(downs.last().at(0).value<Key>(), Key::Ctrl);

        // Only the key pressed last repeats: once it is up, nothing does.
        release(Qt::Key_Control, KeyboardLayer::RightCtrlKeysym);
        layer->repeatTick();
        QCOMPARE(downs.count(), 4);
        QVERIFY(layer->leftCtrlDown());
    }

    void focusLossReleasesEverything()
    {
        QSignalSpy downs(layer, &KeyboardLayer::keyDown);
        press(Qt::Key_Control, KeyboardLayer::LeftCtrlKeysym);
        press(Qt::Key_Control, KeyboardLayer::RightCtrlKeysym);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(&window, &out);
        QVERIFY(!layer->leftCtrlDown());
        QVERIFY(!layer->rightCtrlDown());
        layer->repeatTick();
        QCOMPARE(downs.count(), 2);
    }

    // The layer in front of the timer: what a solver does with real keys.
    void heldKeysReachGoThroughTheLayer_data()
    {
        QTest::addColumn<bool>("space");
        QTest::newRow("both_ctrl") << false;
        QTest::newRow("space") << true;
    }
    void heldKeysReachGoThroughTheLayer()
    {
        QFETCH(bool, space);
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
        timer.ResetTimer();
        connect(layer, &KeyboardLayer::keyDown, this, [&](Key k) { timer.sgCubeKeyDown(k); });
        connect(layer, &KeyboardLayer::keyUp, this, [&](Key k) { timer.sgCubeKeyUp(k); });

        if (space) {
            press(Qt::Key_Space, SpaceKeysym);
        } else {
            press(Qt::Key_Control, KeyboardLayer::LeftCtrlKeysym);
            press(Qt::Key_Control, KeyboardLayer::RightCtrlKeysym);
        }
        QCOMPARE(timer.statusText(), QStringLiteral("Ready?"));
        for (int i = 0; i < 3; ++i) {
            ticks.advance(250);
            timer.tmPressTimer();
            if (space)
                autoRepeat(Qt::Key_Space, SpaceKeysym, 8);
            QCOMPARE(timer.phase(), i < 2 ? Phase::Arming : Phase::Armed);
        }
        layer->repeatTick();
        QCOMPARE(timer.statusText(), QStringLiteral("Go!"));

        if (space)
            release(Qt::Key_Space, SpaceKeysym);
        else
            release(Qt::Key_Control, KeyboardLayer::RightCtrlKeysym);
        QCOMPARE(timer.phase(), Phase::Timing);
        ticks.advance(4321);
        if (space) {
            press(Qt::Key_Space, SpaceKeysym);
        } else {
            release(Qt::Key_Control, KeyboardLayer::LeftCtrlKeysym);  // hands off to solve
            press(Qt::Key_Control, KeyboardLayer::LeftCtrlKeysym);
            press(Qt::Key_Control, KeyboardLayer::RightCtrlKeysym);
        }
        QCOMPARE(timer.phase(), Phase::Finished);
        QCOMPARE(timer.elapsed(), 4321u);
    }
};

QTEST_MAIN(KeyboardLayerTest)
#include "keyboardlayer_test.moc"
