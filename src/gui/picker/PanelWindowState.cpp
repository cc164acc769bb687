#include "gui/picker/PanelWindowState.h"

#include "gui/theme/X11Access.h"

#include <QWidget>

#include <array>
#include <xcb/xcb.h>

namespace fw {

void markAsTransientPanel(QWidget& window) {
    xcb_connection_t* connection = toolkitX11Connection();
    if (!connection) return;
    const auto atom = [connection](const char* name) { return x11Atom(connection, name); };
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Set before the window is mapped: the window manager reads the initial state then, and Qt
    // keeps atoms it did not set itself when it adds its own.
    const std::array<xcb_atom_t, 4> states{atom("_NET_WM_STATE_SKIP_TASKBAR"),
                                           atom("_NET_WM_STATE_SKIP_PAGER"), atom("_NET_WM_STATE_STICKY"),
                                           atom("_NET_WM_STATE_ABOVE")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    // 0xFFFFFFFF: on all desktops.
    const std::uint32_t allDesktops = 0xFFFFFFFFu;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32,
                        1, &allDesktops);
    xcb_flush(connection);
}

} // namespace fw
