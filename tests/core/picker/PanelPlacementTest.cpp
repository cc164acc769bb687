/*
 * Checks where PanelPlacement::origin puts the panel for a pointer, a source window and a set of
 * screens. Screen coordinates grow upwards and the result is the panel's bottom left corner, while
 * the first tile is measured down from the panel's top. The position setting gives a wanted place,
 * which is then clamped to stay 8 points inside the visible frame of the chosen screen.
 */
#include "core/picker/PanelPlacement.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

using PanelPlacement::Request;

// Primary screen 1440 × 900 with a 25-point bar on top and a 50-point dock at the bottom.
const ScreenFrame primary{{0, 0, 1440, 900}, {0, 50, 1440, 825}};
// A 1920 × 1080 display to the right of the primary, and one stacked above it.
const ScreenFrame right{{1440, 0, 1920, 1080}, {1440, 0, 1920, 1055}};
const ScreenFrame above{{0, 900, 1920, 1080}, {0, 900, 1920, 1055}};

const Size panel{420, 300};
// The first grid tile: 14 points in, below a 46-point header.
const Rect firstTile{14, 60, 108, 119};

struct PlacementCase {
    const char* name;
    Request request;
    std::optional<Point> expected;
};

// Builds a request with the first screen as main and no source window; withWindow and withMain
// return changed copies of it.
Request at(Point pointer, std::vector<ScreenFrame> screens, PickerPosition position = PickerPosition::cursor,
           std::optional<Rect> first = std::nullopt, Size size = panel) {
    Request request;
    request.position = position;
    request.pointer = pointer;
    request.screens = std::move(screens);
    request.mainScreen = 0;
    request.size = size;
    request.firstEntry = first;
    return request;
}

Request withWindow(Request request, Rect window) {
    request.sourceWindow = window;
    return request;
}

Request withMain(Request request, std::size_t main) {
    request.mainScreen = main;
    return request;
}

class PanelPlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PanelPlacementTest, Origin) {
    const auto origin = PanelPlacement::origin(GetParam().request);
    // Stops here when only one side has a value, so the expected point can be dereferenced below.
    ASSERT_EQ(origin.has_value(), GetParam().expected.has_value());
    if (origin) {
        EXPECT_DOUBLE_EQ(origin->x, GetParam().expected->x);
        EXPECT_DOUBLE_EQ(origin->y, GetParam().expected->y);
    }
}

// With a tile under the pointer, x is 720 - 68 = 652 and y is 450 + 119.5 - 300 = 269.5. Without
// one, the panel is centred on the pointer and hangs 24 points below it: 450 - 24 - 300 = 126. At
// pointer height 100 that would fall below the dock, so the panel opens above at 124. A panel that
// is too tall keeps its top edge visible: 875 - 8 - 1000 = -133. A window outside every screen
// still gives the wanted centre, but clamping uses the pointer's display, hence (1448, 8).
INSTANTIATE_TEST_SUITE_P(
    Screens, PanelPlacementTest,
    testing::Values(
        // The first tile's centre (68, 119.5 from the top) lands on the pointer.
        PlacementCase{"firstTileUnderPointer", at({720, 450}, {primary}, PickerPosition::cursor, firstTile),
                      Point{652, 269.5}},
        PlacementCase{"leftEdgeKeepsMargin", at({20, 450}, {primary}, PickerPosition::cursor, firstTile),
                      Point{8, 269.5}},
        PlacementCase{"noTileHangsBelowPointer", at({720, 450}, {primary}), Point{510, 126}},
        PlacementCase{"noTileNearDockOpensAbove", at({720, 100}, {primary}), Point{510, 124}},
        PlacementCase{"tallerThanScreenKeepsTopInside",
                      at({720, 450}, {primary}, PickerPosition::screen, std::nullopt, {420, 1000}),
                      Point{510, -133}},
        PlacementCase{"screenCentresOnVisibleFrame", at({100, 100}, {primary}, PickerPosition::screen),
                      Point{510, 312.5}},
        PlacementCase{"sideBySideScreenUsesPointerDisplay",
                      at({2000, 500}, {primary, right}, PickerPosition::screen), Point{2190, 377.5}},
        PlacementCase{
            "sideBySideWindowOnOtherDisplay",
            withWindow(at({100, 100}, {primary, right}, PickerPosition::window), {1600, 100, 800, 600}),
            Point{1790, 250}},
        PlacementCase{
            "sideBySideWindowClampedToItsDisplay",
            withWindow(at({100, 100}, {primary, right}, PickerPosition::window), {3000, 20, 400, 200}),
            Point{2932, 8}},
        PlacementCase{"windowMissingFallsBackToPointer",
                      at({720, 450}, {primary}, PickerPosition::window, firstTile), Point{652, 269.5}},
        PlacementCase{
            "windowOffEveryScreenUsesPointerDisplay",
            withWindow(at({2000, 500}, {primary, right}, PickerPosition::window), {-3000, 0, 200, 200}),
            Point{1448, 8}},
        PlacementCase{"stackedUpperDisplay", at({100, 1500}, {primary, above}), Point{8, 1176}},
        PlacementCase{"stackedScreenPosition", at({100, 1500}, {primary, above}, PickerPosition::screen),
                      Point{750, 1277.5}},
        PlacementCase{"pointerOffScreensUsesMain", withMain(at({-500, -500}, {primary, right}), 1),
                      Point{1448, 8}},
        PlacementCase{"noScreens", at({0, 0}, {}), std::nullopt}),
    [](const testing::TestParamInfo<PlacementCase>& row) { return std::string(row.param.name); });

TEST(PanelPlacement, ScreenEdgesBelongToTheNextScreen) {
    // The right edge is exclusive: x = 1440 is already on the second screen, while 1439.5 is still
    // on the first.
    EXPECT_EQ(PanelPlacement::pointerScreen({1440, 10}, {primary, right}, 0), 1u);
    EXPECT_EQ(PanelPlacement::pointerScreen({1439.5, 10}, {primary, right}, 0), 0u);
}

} // namespace
} // namespace fw
