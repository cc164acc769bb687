#pragma once

class QWidget;

namespace fw::Backdrop {

// Whether windows can be see-through here: a compositing manager runs on the X11 display.
// Elsewhere (offscreen, no compositor) the picker draws its surface opaque.
bool translucencyAvailable();

// Prepares a top-level window for the blurred backdrop: translucent background, and a
// blur-behind request to compositors that honour one. Returns whether the window is translucent.
bool apply(QWidget& window);

} // namespace fw::Backdrop
