#pragma once

#include <QtGlobal>

#include <bitset>
#include <memory>
#include <optional>

namespace tovo {

// How the window system repeats a held key.
struct RepeatSettings {
    int delayMs = 500;
    int intervalMs = 33;
    // The keys, by hardware key code, that the server repeats itself.
    std::bitset<256> repeatedKeys;
};

// What the window system can tell about the keyboard beyond its key events.
// The X11 server answers through its keyboard extension; elsewhere there is
// no server (forPlatform() gives none) and the key events say all there is.
class KeyboardServer {
public:
    virtual ~KeyboardServer() = default;

    // Asks that a held key repeat as presses alone, with no release between
    // them; true when the server agreed.
    virtual bool requestPressOnlyRepeat() = 0;
    // The server's repeat delay, interval and repeated keys, if it says.
    virtual std::optional<RepeatSettings> repeatSettings() = 0;
    // Whether the key with this hardware code is down at this moment, as
    // the server sees it; empty when it cannot say.
    virtual std::optional<bool> isKeyDown(quint32 keyCode) = 0;

    // The server of the platform the application runs on, or none.
    static std::unique_ptr<KeyboardServer> forPlatform();
};

}  // namespace tovo
