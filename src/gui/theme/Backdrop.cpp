#include "gui/theme/Backdrop.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstring>
#include <xcb/xcb.h>

namespace fw::Backdrop {

namespace {

xcb_connection_t* x11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t result = reply->atom;
    std::free(reply);
    return result;
}

} // namespace

bool translucencyAvailable() {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return false;
    // A compositing manager owns the _NET_WM_CM_S<screen> selection.
    const xcb_atom_t selection = atom(connection, "_NET_WM_CM_S0");
    if (selection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    if (!reply) return false;
    const bool owned = reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

bool apply(QWidget& window) {
    const bool translucent = translucencyAvailable();
    window.setAttribute(Qt::WA_TranslucentBackground, translucent);
    window.setAttribute(Qt::WA_NoSystemBackground, translucent);
    if (!translucent) return false;
    xcb_connection_t* connection = x11Connection();
    const xcb_atom_t blur = atom(connection, "_KDE_NET_WM_BLUR_BEHIND_REGION");
    if (blur != XCB_ATOM_NONE) {
        // An empty region asks for blur behind the whole window.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                            blur, XCB_ATOM_CARDINAL, 32, 0, nullptr);
        xcb_flush(connection);
    }
    return true;
}

} // namespace fw::Backdrop
