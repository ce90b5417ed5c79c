/*
 * Answers the keyboard-server queries on X11 through the XKB extension. Each query is a
 * synchronous round trip on the application's own xcb connection, and its reply is owned by
 * ReplyPtr. The constructor checks once that XKB is available. Without it, the repeat request and
 * the repeat settings answer false or nothing, while isKeyDown uses the core keymap query.
 * forPlatform() builds this server only when the application has an X11 connection.
 */
#include "keyboardserver.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
// The keyboard extension's header names a member `explicit`.
#define explicit xcb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>

namespace tovo {

namespace {

// A reply of xcb, freed when it goes.
template <typename Reply>
struct ReplyPtr {
    // Takes ownership of a malloc'd reply, which may be null when the request failed.
    explicit ReplyPtr(Reply *reply) : p(reply) {}
    ~ReplyPtr() { std::free(p); }
    ReplyPtr(const ReplyPtr &) = delete;
    ReplyPtr &operator=(const ReplyPtr &) = delete;
    Reply *operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
    Reply *p;
};

// The X server, asked on the application's own connection: the per-client
// repeat flag only affects the client that set it, and the key events come
// on that connection.
class X11KeyboardServer : public KeyboardServer {
public:
    explicit X11KeyboardServer(xcb_connection_t *connection) : m_connection(connection)
    {
        const ReplyPtr use(xcb_xkb_use_extension_reply(
            m_connection, xcb_xkb_use_extension(m_connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
            nullptr));
        // Every XKB query below is skipped when this is false.
        m_xkb = use && use->supported;
    }

    bool requestPressOnlyRepeat() override
    {
        if (!m_xkb)
            return false;
        const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
        // The flag appears in both the change mask and the new value, which switches it on for
        // this client only.
        const ReplyPtr reply(xcb_xkb_per_client_flags_reply(
            m_connection, xcb_xkb_per_client_flags(m_connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0),
            nullptr));
        // The reply's value holds the flags now in force, so a refusal shows as a clear bit.
        return reply && (reply->value & flag) != 0;
    }

    std::optional<RepeatSettings> repeatSettings() override
    {
        if (!m_xkb)
            return std::nullopt;
        const ReplyPtr reply(xcb_xkb_get_controls_reply(
            m_connection, xcb_xkb_get_controls(m_connection, XCB_XKB_ID_USE_CORE_KBD), nullptr));
        // A zero interval is treated as no answer, and the caller keeps its own defaults.
        if (!reply || reply->repeatInterval == 0)
            return std::nullopt;
        RepeatSettings settings;
        settings.delayMs = reply->repeatDelay;
        settings.intervalMs = reply->repeatInterval;
        // With repeating switched off (xset r off) no key repeats.
        if (reply->enabledControls & XCB_XKB_BOOL_CTRL_REPEAT_KEYS) {
            for (std::size_t code = 0; code < settings.repeatedKeys.size(); ++code)
                settings.repeatedKeys[code] = (reply->perKeyRepeat[code / 8] >> (code % 8)) & 1;
        }
        return settings;
    }

    std::optional<bool> isKeyDown(quint32 keyCode) override
    {
        // The keymap holds 256 key codes in 32 bytes.
        if (keyCode >= 256)
            return std::nullopt;
        const ReplyPtr reply(xcb_query_keymap_reply(m_connection, xcb_query_keymap(m_connection), nullptr));
        if (!reply)
            return std::nullopt;
        // Same bit layout as the per-key repeat mask.
        return ((reply->keys[keyCode / 8] >> (keyCode % 8)) & 1) != 0;
    }

private:
    xcb_connection_t *m_connection;
    bool m_xkb = false;
};

}  // namespace

std::unique_ptr<KeyboardServer> KeyboardServer::forPlatform()
{
    // Before the application object exists there is no connection to ask.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    return std::make_unique<X11KeyboardServer>(x11->connection());
}

}  // namespace tovo
