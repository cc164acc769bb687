#include "core/geometry/Geometry.h"

namespace fw {

// The primary screen spans [0, H] in both spaces; a y measured down from its top edge
// becomes H minus it, and a rectangle's bottom edge becomes its origin.

Rect fromTopDown(const Rect& rect, const Rect& primaryTopDown) {
    const double top = primaryTopDown.y + primaryTopDown.height;
    return {rect.x - primaryTopDown.x, top - (rect.y + rect.height), rect.width, rect.height};
}

Point fromTopDown(const Point& point, const Rect& primaryTopDown) {
    const double top = primaryTopDown.y + primaryTopDown.height;
    return {point.x - primaryTopDown.x, top - point.y};
}

Rect toTopDown(const Rect& rect, const Rect& primaryTopDown) {
    const double top = primaryTopDown.y + primaryTopDown.height;
    return {rect.x + primaryTopDown.x, top - (rect.y + rect.height), rect.width, rect.height};
}

Point toTopDown(const Point& point, const Rect& primaryTopDown) {
    const double top = primaryTopDown.y + primaryTopDown.height;
    return {point.x + primaryTopDown.x, top - point.y};
}

} // namespace fw
