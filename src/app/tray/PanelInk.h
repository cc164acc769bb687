#pragma once

#include <QColor>

#include <cstdint>
#include <optional>
#include <vector>

namespace fw {

// The foreground colour a system tray asks its icons to use, from the 12 cardinals of
// _NET_SYSTEM_TRAY_COLORS (red, green, blue of 16 bits each, for foreground, error, warning and
// success); none when the property is missing or short.
std::optional<QColor> trayForeground(const std::vector<std::uint32_t>& colors);

// What the X11 tray on this display declares, when it declares anything; none elsewhere.
std::optional<QColor> panelInk();

} // namespace fw
