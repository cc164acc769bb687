/*
 * Talks to the X server over one xcb connection, which the constructor opens and the destructor
 * closes. Window queries mostly read properties through cardinals(), which resolves names through
 * the atom cache and gives an empty list on failure. Each query waits for its reply, so it costs
 * at least one round trip. Activation and startup messages go to the root window as client
 * messages, stamped with a time that serverTime() gets through a hidden helper window. The private
 * helpers for those messages expect a live connection, so the public methods check isConnected()
 * first.
 */
#include "platform/linux/X11Session.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <xcb/xcb.h>

namespace fw {

namespace {

// Replies are malloc'd by xcb.
template <typename T> struct Reply {
    // A null pointer here means that the request failed; the calls below ask for no error details,
    // so test the reply before using it.
    std::unique_ptr<T, decltype(&std::free)> ptr;
    explicit Reply(T* raw)
        : ptr(raw, &std::free) {}
    T* operator->() const { return ptr.get(); }
    explicit operator bool() const { return ptr != nullptr; }
};

} // namespace

X11Session::X11Session(const std::string& display) {
    int screenNumber = 0;
    // xcb_connect returns an object even when it fails, so the error must be asked for and the
    // object still released. connection_ is then null, which isConnected() and the destructor rely
    // on.
    connection_ = xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber);
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // The roots form a list that can only be walked: for display ":0.1" screenNumber is 1, so one
    // step leads to the second screen.
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    root_ = it.data ? it.data->root : 0;
}

X11Session::~X11Session() {
    if (connection_) xcb_disconnect(connection_);
}

bool X11Session::isConnected() const {
    // The error state of a connection is permanent, so this also turns false for good when the
    // server goes away later.
    return connection_ && root_ && !xcb_connection_has_error(connection_);
}

std::uint32_t X11Session::atom(const char* name) {
    if (const auto it = atoms_.find(name); it != atoms_.end()) return it->second;
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    const std::uint32_t value = reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
    // A failed lookup is not cached, so the next call asks again. Atoms keep their value while the
    // server runs, so cached ones need no refresh.
    if (value != XCB_ATOM_NONE) atoms_[name] = value;
    return value;
}

// Reads a property made of 32-bit items, such as windows, atoms or numbers. The limit of 4096
// counts 32-bit units, so at most 4096 values come back. An absent property has format 0 and, like
// one of another type, gives an empty list.
std::vector<std::uint32_t> X11Session::cardinals(Window window, const char* property, std::uint32_t type) {
    if (!isConnected()) return {};
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, atom(property), type, 0, 4096), nullptr));
    if (!reply || reply->format != 32 || reply->type != type) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.ptr.get()));
    // The length is in bytes: 12 bytes are 3 values. They are copied out because the reply is
    // freed on return.
    const int count = xcb_get_property_value_length(reply.ptr.get()) / 4;
    return {values, values + count};
}

std::optional<X11Session::Window> X11Session::activeWindow() {
    const auto values = cardinals(root_, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    // A window manager may write a zero window to say that nothing is active.
    if (values.empty() || values.front() == XCB_WINDOW_NONE) return std::nullopt;
    return values.front();
}

// The number is what the client wrote about itself. For a sandboxed client it belongs to the
// sandbox's pid namespace and has to be mapped before use as a host pid.
std::optional<std::int32_t> X11Session::windowPid(Window window) {
    const auto values = cardinals(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
    if (values.empty() || values.front() == 0) return std::nullopt;
    return static_cast<std::int32_t>(values.front());
}

std::vector<X11Session::Window> X11Session::clientsTopFirst() {
    auto windows = cardinals(root_, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    if (windows.empty()) windows = cardinals(root_, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW);
    // The stacking list runs from bottom to top, so {a, b, c} becomes {c, b, a}. The fallback list
    // runs from oldest to newest, so there the newest window comes first.
    std::reverse(windows.begin(), windows.end());
    return windows;
}

bool X11Session::isNormalAndShown(Window window) {
    if (!isConnected()) return false;
    const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    // Viewable means that the window and its ancestors are mapped.
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return false;
    const auto states = cardinals(window, "_NET_WM_STATE", XCB_ATOM_ATOM);
    // Some window managers keep minimised windows mapped, so the map state alone would not reveal
    // them.
    if (std::find(states.begin(), states.end(), atom("_NET_WM_STATE_HIDDEN")) != states.end()) return false;
    const auto types = cardinals(window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM);
    if (types.empty()) return true;
    // The first type the window names is the one that applies.
    return types.front() == atom("_NET_WM_WINDOW_TYPE_NORMAL") ||
           types.front() == atom("_NET_WM_WINDOW_TYPE_DIALOG");
}

std::optional<Rect> X11Session::frame(Window window) {
    if (!isConnected()) return std::nullopt;
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    // The geometry's own x and y are relative to the parent, which is often a decoration window,
    // so the client's corner (0, 0) is translated to the root instead.
    const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!geometry || !origin) return std::nullopt;
    Rect rect{double(origin->dst_x), double(origin->dst_y), double(geometry->width),
              double(geometry->height)};
    const auto extents = cardinals(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    // A client area at (105, 130) of 800 x 600 with extents 5, 5, 30, 5 becomes a frame at (100,
    // 100) of 810 x 635. Without four values the client area itself is returned.
    if (extents.size() == 4) { // left, right, top, bottom
        rect.x -= extents[0];
        rect.y -= extents[2];
        rect.width += extents[0] + extents[1];
        rect.height += extents[2] + extents[3];
    }
    return rect;
}

bool X11Session::requestActivation(Window window) {
    if (!isConnected()) return false;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 2; // source: a pager, which window managers always obey
    event.data.data32[1] = serverTime();
    // The message is sent to the root with the two substructure masks, since that is where a
    // window manager listens for such requests.
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    // True means that the request was written out, not that the window manager acted on it.
    return xcb_flush(connection_) > 0;
}

std::optional<Point> X11Session::pointer() {
    if (!isConnected()) return std::nullopt;
    const Reply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
    if (!reply) return std::nullopt;
    return Point{double(reply->root_x), double(reply->root_y)};
}

bool X11Session::isAltHeld() {
    if (!isConnected()) return false;
    const Reply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
    // The pointer reply carries the modifier state too, so no key grab or keyboard focus is
    // needed. Alt is taken to be modifier 1, its usual place.
    return reply && (reply->mask & XCB_MOD_MASK_1) != 0;
}

// Asks the server on each call, since the size in the connection's setup data stays as it was at
// connect time.
Rect X11Session::rootGeometry() {
    if (!isConnected()) return {};
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, root_), nullptr));
    if (!geometry) return {};
    return {0, 0, double(geometry->width), double(geometry->height)};
}

// Created on first use and never mapped, so it does not show. It receives property changes for
// serverTime() and is the sender window of broadcasts. An input-only window must have no depth and
// no border, hence the zeros.
X11Session::Window X11Session::helperWindow() {
    if (helper_ == 0) {
        helper_ = xcb_generate_id(connection_);
        const std::uint32_t mask[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, helper_, root_, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, mask);
    }
    return helper_;
}

std::uint32_t X11Session::serverTime() {
    // A property change on our own window comes back with the server's timestamp.
    const Window window = helperWindow();
    const std::uint32_t property = atom("_FORKWRIGHT_TIME");
    // Appending zero bytes leaves the property's value alone but still raises a property event.
    xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window, property, XCB_ATOM_STRING, 8, 0, nullptr);
    // The change must leave the output buffer before the wait below blocks for its event.
    xcb_flush(connection_);
    // Other events that arrive meanwhile are dropped. A broken connection yields null, which ends
    // the loop and gives the current-time constant.
    while (xcb_generic_event_t* raw = xcb_wait_for_event(connection_)) {
        const Reply<xcb_generic_event_t> event(raw);
        // The top bit marks events sent by another client; masking it leaves the event type.
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(raw);
            if (notify->window == window && notify->atom == property) return notify->time;
        }
    }
    return XCB_CURRENT_TIME;
}

void X11Session::broadcast(const std::string& message) {
    // The startup-notification protocol: the text, NUL included, in 20-byte pieces; the
    // first under _NET_STARTUP_INFO_BEGIN, the rest under _NET_STARTUP_INFO.
    const Window window = helperWindow();
    const std::uint32_t begin = atom("_NET_STARTUP_INFO_BEGIN");
    const std::uint32_t more = atom("_NET_STARTUP_INFO");
    const std::size_t length = message.size() + 1;
    // A 45-byte message has length 46 and goes out at offsets 0, 20 and 40, with 20, 20 and 5
    // bytes of text. The zeroed event supplies the NUL. With 40 bytes of text, the third piece
    // copies nothing and holds just the NUL.
    for (std::size_t offset = 0; offset < length; offset += 20) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        // The same window on each piece lets a receiver join the pieces into one message.
        event.window = window;
        event.type = offset == 0 ? begin : more;
        std::memcpy(event.data.data8, message.data() + offset,
                    std::min<std::size_t>(20, message.size() - std::min(offset, message.size())));
        xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection_);
}

std::string X11Session::startStartupSequence(const std::string& name) {
    if (!isConnected()) return {};
    const std::uint32_t time = serverTime();
    // The pid and the counter make the ID unique among running processes; the "_TIME" ending is
    // where window managers look for the timestamp. An example is "forkwright-4242-1_TIME98765".
    const std::string id = "forkwright-" + std::to_string(getpid()) + "-" + std::to_string(++sequence_) +
                           "_TIME" + std::to_string(time);
    std::string quotedName;
    for (const char c : name) {
        // A quote or backslash would end or alter the quoted value, so a"b is sent as a\"b.
        if (c == '"' || c == '\\') quotedName += '\\';
        quotedName += c;
    }
    broadcast("new: ID=" + id + " NAME=\"" + quotedName + "\" SCREEN=0");
    return id;
}

} // namespace fw
