/*
 * Finds the icon colour an X11 tray publishes: the owner of the tray selection is its window, and
 * that window carries the colours. Any step that finds nothing ends without a colour.
 */
#include "app/tray/PanelInk.h"

#include "gui/theme/X11Access.h"

#include <cstdlib>
#include <xcb/xcb.h>

namespace fw {

std::optional<QColor> trayForeground(const std::vector<std::uint32_t>& colors) {
    if (colors.size() < 3) return std::nullopt;
    // Keeps the high byte of a 16-bit channel: 0x80FF gives 0x80.
    const auto channel = [&](std::size_t i) { return static_cast<int>((colors[i] & 0xFFFF) >> 8); };
    return QColor(channel(0), channel(1), channel(2));
}

std::optional<QColor> panelInk() {
    xcb_connection_t* connection = toolkitX11Connection();
    if (!connection) return std::nullopt;
    // The tray manager owns _NET_SYSTEM_TRAY_S<screen> and carries the colours on its window.
    const xcb_atom_t selection = x11Atom(connection, "_NET_SYSTEM_TRAY_S0");
    const xcb_atom_t property = x11Atom(connection, "_NET_SYSTEM_TRAY_COLORS");
    if (selection == XCB_ATOM_NONE || property == XCB_ATOM_NONE) return std::nullopt;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const xcb_window_t manager = owner ? owner->owner : xcb_window_t{XCB_WINDOW_NONE};
    // XCB replies belong to the caller, so the window id is copied out first; freeing a null reply
    // does nothing.
    std::free(owner);
    if (manager == XCB_WINDOW_NONE) return std::nullopt;
    // Reads without deleting the property, at most 12 units of 32 bits.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, manager, property, XCB_ATOM_CARDINAL, 0, 12), nullptr);
    std::vector<std::uint32_t> colors;
    if (reply && reply->format == 32) {
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // The length is in bytes: 48 bytes give 12 values. They are copied because the reply is
        // freed next.
        colors.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return trayForeground(colors);
}

} // namespace fw
