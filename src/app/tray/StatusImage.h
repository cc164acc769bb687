#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>

#include <optional>

namespace fw {

// Side of the tray image in device-independent pixels.
inline constexpr int statusImageSize = 18;

// The colours of the tray image: the mark's, and an outline under it when the panel's own colour
// is not known.
struct StatusInk {
    QColor ink;
    std::optional<QColor> halo;

    bool operator==(const StatusInk&) const = default;
};

// The tray image: the fork mark stroked in `ink`, with the update dot between the prong ends when
// `showsDot`, over a thin `halo` outline when there is one. `scale` is the device pixel ratio of
// the returned image.
QImage statusImage(bool showsDot, const QColor& ink, qreal scale = 1.0, std::optional<QColor> halo = {});

// The image at the sizes trays ask for, so no tray has to scale a bitmap.
QIcon statusIcon(bool showsDot, const StatusInk& ink);

// Linux trays do not tint application icons, and the application's palette says nothing about the
// panel. The panel's declared foreground is used when it declares one; otherwise a light mark with
// a dark outline, which reads on dark and light panels alike.
StatusInk statusInkFor(const std::optional<QColor>& panelForeground);

} // namespace fw
