#pragma once

#include "core/geometry/Geometry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace fw {

// The X server as far as the workspace needs it: the active window, the stacking order of
// client windows with their processes and frames, activation requests, the pointer's
// modifier keys and startup notification. Geometry is in the server's own space (origin at
// the top left of the root window, y down). Without a server every query answers empty.
class X11Session {
public:
    using Window = std::uint32_t;

    // `display` as in $DISPLAY; empty for the environment's.
    explicit X11Session(const std::string& display = {});
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    bool isConnected() const;

    std::optional<Window> activeWindow();
    std::optional<std::int32_t> windowPid(Window window);
    // Client windows, the topmost first (_NET_CLIENT_LIST_STACKING, else _NET_CLIENT_LIST).
    std::vector<Window> clientsTopFirst();
    // A normal or dialog window, mapped and not minimised.
    bool isNormalAndShown(Window window);
    // The window's frame on the root window, decorations included when the window manager
    // tells their size.
    std::optional<Rect> frame(Window window);
    // Asks the window manager to activate `window`, as a pager does.
    bool requestActivation(Window window);
    bool isAltHeld();
    std::optional<Point> pointer();
    Rect rootGeometry();

    // A startup-notification ID that carries the server's current time, announced to the
    // window manager, so the launched application may take the focus. Empty without a server.
    std::string startStartupSequence(const std::string& name);

private:
    std::uint32_t atom(const char* name);
    std::vector<std::uint32_t> cardinals(Window window, const char* property, std::uint32_t type);
    std::uint32_t serverTime();
    void broadcast(const std::string& message);
    Window helperWindow();

    xcb_connection_t* connection_ = nullptr;
    Window root_ = 0;
    Window helper_ = 0;
    int sequence_ = 0;
    std::map<std::string, std::uint32_t> atoms_;
};

} // namespace fw
