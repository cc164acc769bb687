/*
 * Gives access to the toolkit's X11 connection and resolves atom names over a connection with a
 * blocking round trip to the server.
 */
#include "gui/theme/X11Access.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace fw {

xcb_connection_t* toolkitX11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::uint32_t x11Atom(xcb_connection_t* connection, const char* name) {
    // The 0 is only_if_exists, so an unknown name is created.
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t result = reply->atom;
    // The caller owns an xcb reply, so the atom is copied out before freeing it.
    std::free(reply);
    return result;
}

} // namespace fw
