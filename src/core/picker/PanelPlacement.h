#pragma once

#include "core/model/Enums.h"

#include <optional>
#include <vector>

namespace fw {

// Where the picker panel opens, as pure arithmetic. Geometry types are its own so the
// arithmetic stays free of the platform layer.
namespace PanelPlacement {

// Geometry in the global screen space of placement: origin at the bottom-left of the primary
// screen, y upwards. The first entry's frame alone is in the panel content's own space
// (origin top-left, y downwards).
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    // Half-open, like screen frames: a point on the far edge belongs to the next screen.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool operator==(const Rect&) const = default;
};

struct ScreenFrames {
    Rect frame;
    Rect visibleFrame;
    bool operator==(const ScreenFrames&) const = default;
};

inline constexpr double margin = 8;
inline constexpr double pointerGap = 24;

// Centres `size` on `in` and keeps it inside `visible` with the margin; the upper bound is
// applied last, so a panel too large for `visible` keeps its top and right edges inside.
Point centered(Size size, const Rect& in, const Rect& visible);

// Under the pointer with the first entry's centre on it when its frame is known, otherwise
// centred and hung below (or above, near the bottom); then kept inside `visible`.
Point nearPointer(Point pointer, const Rect& visible, Size size, const std::optional<Rect>& firstEntry);

// The first screen whose frame holds `pointer`, else the main one, else the first; none without screens.
std::optional<std::size_t> pointerScreen(Point pointer, const std::vector<ScreenFrames>& screens,
                                         std::optional<std::size_t> mainScreen);

struct Request {
    PickerPosition position = PickerPosition::cursor;
    Point pointer;
    std::vector<ScreenFrames> screens;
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
