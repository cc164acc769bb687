#pragma once

#include <vector>

namespace fw {

// Positions and sizes in the screen space windows are placed in: origin at the bottom left
// of the primary screen, y growing upwards, in logical pixels.
struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double maxY() const { return y + height; }
    bool operator==(const Rect&) const = default;
};

struct ScreenFrame {
    Rect frame;
    // The frame without panels and docks.
    Rect visibleFrame;

    bool operator==(const ScreenFrame&) const = default;
};

// Conversions from the toolkit's and X11's space (origin at the top left of the primary
// screen, y growing downwards). `primaryTopDown` is the primary screen in that space. The
// only place where the two spaces meet.
Rect fromTopDown(const Rect& rect, const Rect& primaryTopDown);
Point fromTopDown(const Point& point, const Rect& primaryTopDown);
Rect toTopDown(const Rect& rect, const Rect& primaryTopDown);
Point toTopDown(const Point& point, const Rect& primaryTopDown);

} // namespace fw
