#pragma once

#include "keyboardserver.h"

#include <timer/timer.h>

#include <QObject>
#include <QSet>
#include <QTimer>

#include <memory>
#include <optional>

class QKeyEvent;

namespace tovo {

// Gives the timer the keyboard it expects: left and right Ctrl told apart and
// kept as live state, one key-down per press and one key-up per release, each
// with the time the window system stamped on it, and while a key is held its
// key-down repeated at the keyboard's repeat rate, Ctrl included.
//
// A held key must never look released. X11 repeats a held key as release and
// press pairs, which Qt tells from a real release only when the press has
// already reached it: on a busy machine it often has not. So the layer asks
// the server for repeats as presses alone, and a press of a key it already
// holds is a repeat. Where the server refuses, a release of a key the server
// still holds down is kept back until the next key event: a press of the
// same key with the same time is the rest of a repeat, anything else means
// the release was real and it is delivered first.
//
// The server does not repeat the Ctrl keys (nor any key it leaves out of
// its repeated set): for those the layer makes the repeats itself, with the
// server's delay and interval, for the key pressed last.
class KeyboardLayer : public QObject, public CtrlKeyState {
    Q_OBJECT

public:
    // X11 keysyms of the two Ctrl keys.
    static constexpr quint32 LeftCtrlKeysym = 0xffe3;
    static constexpr quint32 RightCtrlKeysym = 0xffe4;
    static constexpr int DefaultRepeatDelay = 500;

    // Works with the keyboard server of the platform, if it has one.
    explicit KeyboardLayer(QObject *parent = nullptr);
    // Works with the given server; none stands for a platform without one.
    explicit KeyboardLayer(std::unique_ptr<KeyboardServer> server, QObject *parent = nullptr);
    ~KeyboardLayer() override;

    // Watches the key and focus events of `window` (a QWindow), each once.
    void watch(QObject *window);

    bool leftCtrlDown() const override { return m_leftCtrl; }
    bool rightCtrlDown() const override { return m_rightCtrl; }

    // Whether the server repeats held keys as presses alone.
    bool pressOnlyRepeat() const { return m_pressOnlyRepeat; }
    int repeatDelay() const { return m_repeatDelay; }
    int repeatInterval() const { return m_repeatInterval; }

    void handleKey(const QKeyEvent &event);
    // The window lost the keyboard: no key counts as held any more.
    void releaseAll();
    // The layer's own repeat of the held key is due.
    void repeatTick();

    static Key keyOf(int qtKey);

Q_SIGNALS:
    void keyDown(tovo::Key key, tovo::EventTime time);
    void keyUp(tovo::Key key, tovo::EventTime time);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class CtrlSide { None, Left, Right };
    // One key event as the layer keeps it.
    struct Stroke {
        quint64 id = 0;       // the physical key
        quint32 keyCode = 0;  // its hardware code; 0 when the platform gives none
        int qtKey = 0;
        CtrlSide side = CtrlSide::None;
        EventTime time;
    };
    static Stroke strokeOf(const QKeyEvent &event);
    bool serverRepeats(const Stroke &stroke) const;
    bool mayBeRepeatRelease(const Stroke &stroke) const;
    void pressed(const Stroke &stroke);
    void released(const Stroke &stroke);
    void repeated(const Stroke &stroke);
    void setCtrl(CtrlSide side, bool down);

    std::unique_ptr<KeyboardServer> m_server;
    bool m_pressOnlyRepeat = false;
    std::optional<std::bitset<256>> m_serverRepeated;

    QSet<quint64> m_held;
    bool m_leftCtrl = false;
    bool m_rightCtrl = false;
    // A release waiting to be told from the first half of a repeat.
    std::optional<Stroke> m_pendingRelease;
    // A release delivered because the server said its key was up: the
    // press of its repeat may still follow.
    std::optional<Stroke> m_askedRelease;

    // The layer's own repeat: the key and its stroke.
    std::optional<Stroke> m_repeatStroke;
    int m_repeatDelay = DefaultRepeatDelay;
    int m_repeatInterval = 33;
    QTimer m_repeat;
};

}  // namespace tovo
