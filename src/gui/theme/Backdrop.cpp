#include "gui/theme/Backdrop.h"

#include "gui/theme/X11Access.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <xcb/xcb.h>

namespace fw::Backdrop {

namespace {

xcb_connection_t* x11Connection() { return toolkitX11Connection(); }
xcb_atom_t atom(xcb_connection_t* connection, const char* name) { return x11Atom(connection, name); }

} // namespace

bool translucencyAvailable() {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return false;
    // The server composites at all...
    const char composite[] = "Composite";
    xcb_query_extension_reply_t* extension = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, sizeof composite - 1, composite), nullptr);
    const bool hasComposite = extension && extension->present;
    std::free(extension);
    if (!hasComposite) return false;
    // ...offers a visual with an alpha channel...
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    bool hasArgb = false;
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem && !hasArgb;
         xcb_depth_next(&depths))
        hasArgb = depths.data->depth == 32 && xcb_depth_visuals_length(depths.data) > 0;
    if (!hasArgb) return false;
    // ...and a compositing manager owns the _NET_WM_CM_S<screen> selection.
    const xcb_atom_t selection = atom(connection, "_NET_WM_CM_S0");
    if (selection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    if (!reply) return false;
    const bool owned = reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

namespace {

// The colour depth the window really got: 32 only with an alpha channel the compositor blends.
int windowDepth(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const int depth = reply ? reply->depth : 0;
    std::free(reply);
    return depth;
}

} // namespace

bool apply(QWidget& window) {
    bool translucent = translucencyAvailable();
    window.setAttribute(Qt::WA_TranslucentBackground, translucent);
    window.setAttribute(Qt::WA_NoSystemBackground, translucent);
    if (!translucent) return false;
    xcb_connection_t* connection = x11Connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (windowDepth(connection, id) != 32) {
        // No alpha channel after all: what would be see-through comes out black, so draw opaque.
        window.setAttribute(Qt::WA_TranslucentBackground, false);
        window.setAttribute(Qt::WA_NoSystemBackground, false);
        return false;
    }
    const xcb_atom_t blur = atom(connection, "_KDE_NET_WM_BLUR_BEHIND_REGION");
    if (blur != XCB_ATOM_NONE) {
        // An empty region asks for blur behind the whole window.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, blur, XCB_ATOM_CARDINAL, 32, 0, nullptr);
        xcb_flush(connection);
    }
    return true;
}

} // namespace fw::Backdrop
