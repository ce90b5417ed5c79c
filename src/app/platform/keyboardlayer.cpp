#include "keyboardlayer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>

#include <utility>

namespace tovo {

KeyboardLayer::KeyboardLayer(QObject *parent) : KeyboardLayer(KeyboardServer::forPlatform(), parent) {}

KeyboardLayer::KeyboardLayer(std::unique_ptr<KeyboardServer> server, QObject *parent)
    : QObject(parent), m_server(std::move(server))
{
    const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    m_repeatInterval = rate > 0 ? 1000 / rate : 33;
    if (m_server) {
        m_pressOnlyRepeat = m_server->requestPressOnlyRepeat();
        if (const std::optional<RepeatSettings> settings = m_server->repeatSettings()) {
            m_repeatDelay = settings->delayMs;
            m_repeatInterval = settings->intervalMs;
            m_serverRepeated = settings->repeatedKeys;
        }
    }
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, &KeyboardLayer::repeatTick);
}

KeyboardLayer::~KeyboardLayer() = default;

void KeyboardLayer::watch(QObject *window)
{
    window->installEventFilter(this);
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
    case Qt::Key_F4:
        return Key::F4;
    default:
        return Key::Other;
    }
}

KeyboardLayer::Stroke KeyboardLayer::strokeOf(const QKeyEvent &event)
{
    Stroke stroke;
    stroke.keyCode = event.nativeScanCode();
    stroke.qtKey = event.key();
    // The hardware code names the key whatever the modifiers make of its
    // symbol; an event without one is named by its key and symbol.
    stroke.id = stroke.keyCode != 0 ? stroke.keyCode
                                    : (quint64(quint32(event.key())) << 32) | event.nativeVirtualKey();
    if (event.key() == Qt::Key_Control) {
        // The left keysym, and a Ctrl whose side the platform does not tell.
        stroke.side = event.nativeVirtualKey() == RightCtrlKeysym ? CtrlSide::Right : CtrlSide::Left;
    }
    // X11 stamps every event with the server's 32-bit millisecond time; an
    // event made by the program itself carries 0.
    if (event.timestamp() != 0)
        stroke.time = static_cast<quint32>(event.timestamp());
    return stroke;
}

bool KeyboardLayer::serverRepeats(const Stroke &stroke) const
{
    if (m_serverRepeated && stroke.keyCode != 0 && stroke.keyCode < m_serverRepeated->size())
        return m_serverRepeated->test(stroke.keyCode);
    // Without word from the server: every key but the modifiers repeats.
    return stroke.qtKey != Qt::Key_Control;
}

bool KeyboardLayer::mayBeRepeatRelease(const Stroke &stroke) const
{
    return m_server && !m_pressOnlyRepeat && stroke.time && stroke.keyCode != 0 && m_held.contains(stroke.id)
           && serverRepeats(stroke);
}

void KeyboardLayer::handleKey(const QKeyEvent &event)
{
    const bool press = event.type() == QEvent::KeyPress;
    const Stroke stroke = strokeOf(event);
    // Only the event right after a release the server was asked about can
    // be the rest of its repeat.
    const std::optional<Stroke> askedRelease = std::exchange(m_askedRelease, std::nullopt);

    if (m_pendingRelease) {
        const Stroke pending = *m_pendingRelease;
        m_pendingRelease.reset();
        if (press && stroke.id == pending.id && stroke.time == pending.time) {
            // The second half of a repeat: the key never went up.
            repeated(stroke);
            return;
        }
        // A repeat's press follows its release at once, with the same time:
        // this event shows the release was real.
        released(pending);
    }

    if (press) {
        if (event.isAutoRepeat() || m_held.contains(stroke.id)) {
            repeated(stroke);
            return;
        }
        if (askedRelease && stroke.id == askedRelease->id && stroke.time == askedRelease->time) {
            // The second half of a repeat whose key was really let go before
            // the server was asked about it: its release already counted.
            return;
        }
        pressed(stroke);
        return;
    }

    // Qt marks a release whose press it has already read: half of a repeat.
    if (event.isAutoRepeat())
        return;
    // A key the server still holds down was not let go: the press of its
    // repeat is on its way, or the key was pressed again, which its own
    // press event will tell.
    const bool ask = mayBeRepeatRelease(stroke);
    if (ask && m_server->isKeyDown(stroke.keyCode).value_or(false)) {
        m_pendingRelease = stroke;
        return;
    }
    released(stroke);
    if (ask)
        m_askedRelease = stroke;
}

void KeyboardLayer::setCtrl(CtrlSide side, bool down)
{
    if (side == CtrlSide::Left)
        m_leftCtrl = down;
    else if (side == CtrlSide::Right)
        m_rightCtrl = down;
}

void KeyboardLayer::pressed(const Stroke &stroke)
{
    m_held.insert(stroke.id);
    setCtrl(stroke.side, true);
    // Like a hardware keyboard, only the key pressed last repeats; the layer
    // repeats it when the server will not.
    if (serverRepeats(stroke)) {
        m_repeatStroke.reset();
        m_repeat.stop();
    } else {
        m_repeatStroke = stroke;
        m_repeat.start(m_repeatDelay);
    }
    Q_EMIT keyDown(keyOf(stroke.qtKey), stroke.time);
}

void KeyboardLayer::released(const Stroke &stroke)
{
    m_held.remove(stroke.id);
    setCtrl(stroke.side, false);
    if (m_repeatStroke && m_repeatStroke->id == stroke.id) {
        m_repeatStroke.reset();
        m_repeat.stop();
    }
    Q_EMIT keyUp(keyOf(stroke.qtKey), stroke.time);
}

void KeyboardLayer::repeated(const Stroke &stroke)
{
    Q_EMIT keyDown(keyOf(stroke.qtKey), stroke.time);
}

void KeyboardLayer::repeatTick()
{
    if (!m_repeatStroke)
        return;
    if (m_repeat.interval() != m_repeatInterval)
        m_repeat.start(m_repeatInterval);
    // A repeat made here has no event time of its own.
    Q_EMIT keyDown(keyOf(m_repeatStroke->qtKey), std::nullopt);
}

void KeyboardLayer::releaseAll()
{
    m_leftCtrl = m_rightCtrl = false;
    m_held.clear();
    m_pendingRelease.reset();
    m_askedRelease.reset();
    m_repeatStroke.reset();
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
