#pragma once

class QWidget;

namespace tovo {

// Keeps the mouse pointer inside a window while the clock runs. On X11 this
// is an active pointer grab confined to the window; elsewhere it does
// nothing.
class CursorConfinement {
public:
    ~CursorConfinement();
    void confine(QWidget *window);
    void release();
    bool isActive() const { return m_active; }

private:
    bool m_active = false;
};

}  // namespace tovo
