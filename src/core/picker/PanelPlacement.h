#pragma once

#include "core/geometry/Geometry.h"
#include "core/model/Enums.h"

#include <optional>
#include <vector>

namespace fw {

// Where the picker panel opens, as pure arithmetic in the screen space of Geometry.h (origin
// at the bottom-left of the primary screen, y upwards). The first entry's frame alone is in the
// panel content's own space (origin top-left, y downwards).
namespace PanelPlacement {

inline constexpr double margin = 8;
inline constexpr double pointerGap = 24;

// Centres `size` on `in` and keeps it inside `visible` with the margin; the upper bound is
// applied last, so a panel too large for `visible` keeps its top and right edges inside.
Point centered(Size size, const Rect& in, const Rect& visible);

// Under the pointer with the first entry's centre on it when its frame is known, otherwise
// centred and hung below (or above, near the bottom); then kept inside `visible`.
Point nearPointer(Point pointer, const Rect& visible, Size size, const std::optional<Rect>& firstEntry);

// The first screen whose frame holds `pointer`, else the main one, else the first; none without screens.
std::optional<std::size_t> pointerScreen(Point pointer, const std::vector<ScreenFrame>& screens,
                                         std::optional<std::size_t> mainScreen);

struct Request {
    PickerPosition position = PickerPosition::cursor;
    Point pointer;
    std::vector<ScreenFrame> screens;
    std::optional<std::size_t> mainScreen;
    Size size;
    std::optional<Rect> firstEntry;
    // The source application's window, for the `window` position.
    std::optional<Rect> sourceWindow;
};

// The panel's bottom-left origin; none only when there is no screen to measure against.
std::optional<Point> origin(const Request& request);

} // namespace PanelPlacement

} // namespace fw
