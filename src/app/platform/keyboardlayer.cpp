#include "keyboardlayer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>

namespace tovo {

KeyboardLayer::KeyboardLayer(QObject *parent) : QObject(parent)
{
    const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    setRepeat(DefaultRepeatDelay, rate > 0 ? 1000 / rate : 33);
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, &KeyboardLayer::repeatTick);
}

void KeyboardLayer::watch(QObject *window)
{
    window->installEventFilter(this);
}

void KeyboardLayer::setRepeat(int delayMs, int intervalMs)
{
    m_repeatDelay = delayMs;
    m_repeatInterval = intervalMs;
}

Key KeyboardLayer::keyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Enter;
    case Qt::Key_Control:
        return Key::Ctrl;
    case Qt::Key_Escape:
        return Key::Escape;
    case Qt::Key_Space:
        return Key::Space;
    case Qt::Key_W:
        return Key::W;
    case Qt::Key_F1:
        return Key::F1;
    case Qt::Key_F2:
        return Key::F2;
    case Qt::Key_F3:
        return Key::F3;
    default:
        return Key::Other;
    }
}

KeyboardLayer::CtrlSide KeyboardLayer::ctrlSide(const QKeyEvent &event)
{
    if (event.key() != Qt::Key_Control)
        return CtrlSide::None;
    if (event.nativeVirtualKey() == RightCtrlKeysym)
        return CtrlSide::Right;
    // The left keysym, and a Ctrl whose side the platform does not tell.
    return CtrlSide::Left;
}

bool KeyboardLayer::handleKey(const QKeyEvent &event)
{
    if (event.isAutoRepeat())
        return false;
    const bool press = event.type() == QEvent::KeyPress;
    switch (ctrlSide(event)) {
    case CtrlSide::Left:
        m_leftCtrl = press;
        break;
    case CtrlSide::Right:
        m_rightCtrl = press;
        break;
    case CtrlSide::None:
        break;
    }

    const Key key = keyOf(event.key());
    if (press) {
        // Like a hardware keyboard, only the key pressed last repeats.
        m_repeatQtKey = event.key();
        m_repeat.start(m_repeatDelay);
        Q_EMIT keyDown(key);
    } else {
        if (event.key() == m_repeatQtKey) {
            m_repeat.stop();
            m_repeatQtKey = 0;
        }
        Q_EMIT keyUp(key);
    }
    return true;
}

void KeyboardLayer::repeatTick()
{
    if (m_repeatQtKey == 0)
        return;
    if (m_repeat.interval() != m_repeatInterval)
        m_repeat.start(m_repeatInterval);
    Q_EMIT keyDown(keyOf(m_repeatQtKey));
}

void KeyboardLayer::releaseAll()
{
    m_leftCtrl = m_rightCtrl = false;
    m_repeatQtKey = 0;
    m_repeat.stop();
}

bool KeyboardLayer::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        handleKey(static_cast<const QKeyEvent &>(*event));
        break;
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        releaseAll();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tovo
