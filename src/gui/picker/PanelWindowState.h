#pragma once

class QWidget;

namespace fw {

// Asks an X11 window manager to treat the (not yet shown) window as a transient panel: kept off
// the taskbar and the window list, above other windows, on every workspace. Does nothing on
// other platforms.
void markAsTransientPanel(QWidget& window);

} // namespace fw
