#pragma once

#include <timer/timer.h>

#include <QObject>
#include <QTimer>

class QKeyEvent;

namespace tovo {

// Gives the timer the keyboard it expects: left and right Ctrl told apart and
// kept as live state, one key-down per press and one key-up per release, and
// while a key is held its key-down repeated at the keyboard's repeat rate,
// Ctrl included.
//
// X11 reports a held key as pairs of auto-repeat release and press events and
// does not repeat Ctrl at all. The layer drops every auto-repeat event and
// makes the repeats itself for the key pressed last, so a held Space never
// looks released and held Ctrl keys still deliver the repeat that shows "Go!".
class KeyboardLayer : public QObject, public CtrlKeyState {
    Q_OBJECT

public:
    // X11 keysyms of the two Ctrl keys.
    static constexpr quint32 LeftCtrlKeysym = 0xffe3;
    static constexpr quint32 RightCtrlKeysym = 0xffe4;
    static constexpr int DefaultRepeatDelay = 500;

    explicit KeyboardLayer(QObject *parent = nullptr);

    // Watches the key and focus events of `window` (a QWindow), each once.
    void watch(QObject *window);

    bool leftCtrlDown() const override { return m_leftCtrl; }
    bool rightCtrlDown() const override { return m_rightCtrl; }

    void setRepeat(int delayMs, int intervalMs);

    // Handles one key event; returns whether it was a press or release the
    // timer should see (auto-repeats are not).
    bool handleKey(const QKeyEvent &event);
    // The window lost the keyboard: no key counts as held any more.
    void releaseAll();
    // The repeat of the held key is due.
    void repeatTick();

    static Key keyOf(int qtKey);

Q_SIGNALS:
    void keyDown(tovo::Key key);
    void keyUp(tovo::Key key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class CtrlSide { None, Left, Right };
    static CtrlSide ctrlSide(const QKeyEvent &event);

    bool m_leftCtrl = false;
    bool m_rightCtrl = false;
    int m_repeatQtKey = 0;
    int m_repeatDelay = DefaultRepeatDelay;
    int m_repeatInterval = 33;
    QTimer m_repeat;
};

}  // namespace tovo
