#pragma once

#include <QList>
#include <QRect>

namespace fw::WindowFit {

// A window's first frame: `preferred`, reduced to `available` (the usable area of the screen it
// opens on), centred there.
QRect firstFrame(QSize preferred, const QRect& available);

// `frame` as it is when one of the screens' usable `areas` holds it whole; otherwise moved onto
// the area that shows most of it (`fallback` when none shows any), and shrunk to that area when
// larger. A frame saved with a monitor since unplugged comes back whole on one still there.
QRect keptOnScreen(const QRect& frame, const QList<QRect>& areas, const QRect& fallback);

} // namespace fw::WindowFit
