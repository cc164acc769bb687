#pragma once

class QWidget;

namespace fw::Backdrop {

// Whether windows can be see-through here: the X11 server composites, offers a visual with an
// alpha channel, and a compositing manager runs. Elsewhere (offscreen, no compositor) the
// picker draws its surface opaque.
bool translucencyAvailable();

// Prepares a top-level window for the blurred backdrop: translucent background, and a
// blur-behind request to compositors that honour one. Returns whether the window is translucent,
// which also needs the native window to have got an alpha channel.
bool apply(QWidget& window);

} // namespace fw::Backdrop
