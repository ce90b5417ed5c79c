/*
 * Confines the pointer on X11 through an active pointer grab on the application's own xcb
 * connection, waiting for the reply. m_active records whether the grab succeeded. release()
 * ungrabs only then, and the destructor releases, so an object going out of scope frees the
 * pointer. On other platforms there is no connection and both calls do nothing.
 */
#include "cursorconfinement.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace tovo {

namespace {

xcb_connection_t *x11Connection()
{
    // Not running on X11: no connection, so confinement is skipped.
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return x11->connection();
    return nullptr;
}

}  // namespace

CursorConfinement::~CursorConfinement()
{
    release();
}

void CursorConfinement::confine(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    // A hidden window is not grabbed; X requires a viewable window to confine to.
    if (!connection || !window || !window->isVisible())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // The grab keeps delivering events to our own windows as usual; it only
    // stops the pointer from leaving the window.
    const auto mask = static_cast<uint16_t>(XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE
                                            | XCB_EVENT_MASK_POINTER_MOTION);
    const xcb_grab_pointer_cookie_t cookie =
        xcb_grab_pointer(connection, 1, id, mask, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, id,
                         XCB_NONE, XCB_CURRENT_TIME);
    xcb_grab_pointer_reply_t *reply = xcb_grab_pointer_reply(connection, cookie, nullptr);
    // Any status other than success, or no reply, leaves the confinement inactive.
    m_active = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    free(reply);
}

void CursorConfinement::release()
{
    if (!m_active)
        return;
    m_active = false;
    if (xcb_connection_t *connection = x11Connection()) {
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        // No reply is awaited for the ungrab, so the request is flushed to go out now.
        xcb_flush(connection);
    }
}

}  // namespace tovo
