/*
 * Works out where the panel's bottom-left corner goes. The origin function picks the pointer's
 * screen, then centres the panel or places it by the pointer; both ways end in clamped, which has
 * the last word. Screens are chosen by their full frame, but the panel is kept inside the visible
 * one.
 */
#include "core/picker/PanelPlacement.h"

#include <algorithm>

namespace fw::PanelPlacement {

namespace {

// Two separate steps, since std::clamp requires a lower bound not above the upper one. A panel 120
// wide in a visible width of 0 to 100 goes to 8, then to -28, with its right edge at 92.
Point clamped(Point o, Size size, const Rect& visible) {
    o.x = std::max(o.x, visible.minX() + margin);
    o.x = std::min(o.x, visible.maxX() - size.width - margin);
    o.y = std::max(o.y, visible.minY() + margin);
    o.y = std::min(o.y, visible.maxY() - size.height - margin);
    return o;
}

} // namespace

Point centered(Size size, const Rect& in, const Rect& visible) {
    return clamped({in.midX() - size.width / 2, in.midY() - size.height / 2}, size, visible);
}

Point nearPointer(Point pointer, const Rect& visible, Size size, const std::optional<Rect>& firstEntry) {
    Point o;
    if (firstEntry) {
        // With the pointer at (500, 400), a panel 300 high and an entry centre at (60, 50), the
        // origin is (440, 150).
        o.x = pointer.x - firstEntry->midX();
        // The entry's frame is measured from the content's top edge.
        o.y = pointer.y - (size.height - firstEntry->midY());
    } else {
        o.x = pointer.x - size.width / 2;
        o.y = pointer.y - pointerGap - size.height;
        // Below would leave the screen: with the visible bottom at 0, a height of 300 and the
        // pointer at 310, y is -14, so the panel moves up to 334.
        if (o.y < visible.minY()) o.y = pointer.y + pointerGap;
    }
    return clamped(o, size, visible);
}

std::optional<std::size_t> pointerScreen(Point pointer, const std::vector<ScreenFrame>& screens,
                                         std::optional<std::size_t> mainScreen) {
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i].frame.contains(pointer)) return i;
    // An index past the end of the list is ignored in favour of the first screen.
    if (mainScreen && *mainScreen < screens.size()) return mainScreen;
    if (!screens.empty()) return 0;
    return std::nullopt;
}

std::optional<Point> origin(const Request& request) {
    const auto pointerIndex = pointerScreen(request.pointer, request.screens, request.mainScreen);
    if (!pointerIndex) return std::nullopt;
    const ScreenFrame& screen = request.screens[*pointerIndex];
    switch (request.position) {
    case PickerPosition::screen:
        return centered(request.size, screen.visibleFrame, screen.visibleFrame);
    case PickerPosition::window:
        if (request.sourceWindow) {
            const Rect& window = *request.sourceWindow;
            const Point centre{window.midX(), window.midY()};
            // Stays the pointer's screen when the window's centre lies on none.
            const ScreenFrame* target = &screen;
            for (const ScreenFrame& candidate : request.screens)
                if (candidate.frame.contains(centre)) {
                    target = &candidate;
                    break;
                }
            return centered(request.size, window, target->visibleFrame);
        }
        // Without a known window the panel is placed by the pointer.
        break;
    case PickerPosition::cursor:
        break;
    }
    return nearPointer(request.pointer, screen.visibleFrame, request.size, request.firstEntry);
}

} // namespace fw::PanelPlacement
