/*
 * Watches the X server for mouse presses outside one window and reports them as a signal. The
 * constructor selects raw button presses on the root window and installs an application-wide
 * native event filter, which picks out the matching events and emits clickedOutside a moment
 * later. A nonzero m_opcode records that this setup took place, and the destructor does nothing
 * without it.
 */
#include "gui/picker/OutsideClicks.h"

#include "gui/theme/X11Access.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace fw {

namespace {

xcb_connection_t* x11Connection() { return toolkitX11Connection(); }

// Raw events are selected per client on the root window: one selection serves every watcher.
void selectRawPresses(xcb_connection_t* connection, bool on) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // The request reads the mask words straight after the header, so both sit in one struct; the 1
    // in the header counts 32-bit words.
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
                on ? static_cast<std::uint32_t>(XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS) : 0u};
    xcb_input_xi_select_events(connection, screen->root, 1, &selection.head);
    xcb_flush(connection);
}

} // namespace

OutsideClicks::OutsideClicks(QWidget& window)
    : m_window(&window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_input_id);
    if (!extension || !extension->present) return;
    m_opcode = extension->major_opcode;
    selectRawPresses(connection, true);
    qApp->installNativeEventFilter(this);
}

OutsideClicks::~OutsideClicks() {
    if (!m_opcode) return;
    qApp->removeNativeEventFilter(this);
    if (xcb_connection_t* connection = x11Connection()) selectRawPresses(connection, false);
}

bool OutsideClicks::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t" || !m_window) return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit marks events made by SendEvent: 0xA3 & 0x7F gives 35, the generic event type.
    if ((event->response_type & 0x7F) != XCB_GE_GENERIC) return false;
    auto* generic = reinterpret_cast<xcb_ge_generic_event_t*>(event);
    if (generic->extension != m_opcode || generic->event_type != XCB_INPUT_RAW_BUTTON_PRESS) return false;
    auto* raw = reinterpret_cast<xcb_input_raw_button_press_event_t*>(event);
    // Buttons 1-3 only: 4-7 are wheel steps.
    if (raw->detail < 1 || raw->detail > 3) return false;
    // Raw events carry no screen position, so the pointer is asked for separately.
    const QPoint pointer = QCursor::pos();
    if (m_window->frameGeometry().contains(pointer)) return false;
    // Qt knows just its own windows, so null means another application or the desktop.
    const bool own = QApplication::topLevelAt(pointer) != nullptr;
    // Acted on after the event is handled; the watcher may be deleted by whoever listens.
    const quint64 time = raw->time;
    // With this as the context, the call is dropped if the watcher is gone by then.
    QTimer::singleShot(0, this, [this, time, own] { emit clickedOutside(time, own); });
    return false;
}

} // namespace fw
