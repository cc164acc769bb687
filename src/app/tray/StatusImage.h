#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>

class QPalette;

namespace fw {

// Side of the tray image in device-independent pixels.
inline constexpr int statusImageSize = 18;

// The tray image: the fork mark stroked in `ink`, with the update dot between the prong ends when
// `showsDot`. `scale` is the device pixel ratio of the returned image.
QImage statusImage(bool showsDot, const QColor& ink, qreal scale = 1.0);

// The image at the sizes trays ask for, so no tray has to scale a bitmap.
QIcon statusIcon(bool showsDot, const QColor& ink);

// Linux trays do not tint icons: the mark takes the text colour of the desktop's palette, which is
// light on dark themes and dark on light ones, as most panels are.
QColor statusInk(const QPalette& palette);

} // namespace fw
