#pragma once

namespace fw {

// Positions and sizes in the screen space windows are placed in: origin at the bottom left
// of the primary screen, y growing upwards, in logical pixels. Shared by the placement
// arithmetic and the platform layer.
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
    Point origin() const { return {x, y}; }
    Size size() const { return {width, height}; }
    // Half-open, like screen frames: a point on the far edge belongs to the next screen.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool operator==(const Rect&) const = default;
};

struct ScreenFrame {
    Rect frame;
    // The frame without panels and docks.
    Rect visibleFrame;

    bool operator==(const ScreenFrame&) const = default;
};

// Conversions from the toolkit's and X11's space (origin at the top left of the root window,
// y growing downwards) and back. `primaryTopDown` is the primary screen in that space, wherever
// it lies: the one place where the two spaces meet.
Rect fromTopDown(const Rect& rect, const Rect& primaryTopDown);
Point fromTopDown(const Point& point, const Rect& primaryTopDown);
Rect toTopDown(const Rect& rect, const Rect& primaryTopDown);
Point toTopDown(const Point& point, const Rect& primaryTopDown);

} // namespace fw
