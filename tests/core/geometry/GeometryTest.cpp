#include "core/geometry/Geometry.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(Geometry, TopDownConversionAgainstThePrimaryScreen) {
    const Rect primary{0, 0, 1280, 800};
    EXPECT_EQ(fromTopDown(Rect{100, 50, 400, 300}, primary), (Rect{100, 450, 400, 300}));
    // A screen stacked above the primary one has negative y top-down and lies above H here.
    EXPECT_EQ(fromTopDown(Rect{0, -1080, 1920, 1080}, primary), (Rect{0, 800, 1920, 1080}));
    EXPECT_EQ(fromTopDown(Point{40, 30}, primary), (Point{40, 770}));
}

// Two monitors in the top-down space the toolkit reports, the primary one not at its origin.
struct LayoutCase {
    const char* name;
    Rect primary;
    Rect other;
    // The other monitor as placement sees it (the primary at the origin, y up).
    Rect otherBottomUp;
};

class MonitorLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(MonitorLayoutTest, ConvertsBothWays) {
    const LayoutCase& row = GetParam();
    EXPECT_EQ(fromTopDown(row.primary, row.primary), (Rect{0, 0, row.primary.width, row.primary.height}));
    EXPECT_EQ(fromTopDown(row.other, row.primary), row.otherBottomUp);
    for (const Rect& r : {row.primary, row.other, Rect{row.other.x + 10, row.other.y + 20, 420, 300}})
        EXPECT_EQ(toTopDown(fromTopDown(r, row.primary), row.primary), r);
    const Point inOther{row.other.x + 5, row.other.y + 7};
    EXPECT_EQ(toTopDown(fromTopDown(inOther, row.primary), row.primary), inOther);
    EXPECT_TRUE(row.otherBottomUp.contains(fromTopDown(inOther, row.primary)));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MonitorLayoutTest,
    testing::Values(
        LayoutCase{"primaryRightOfOther", {1280, 0, 1920, 1080}, {0, 0, 1280, 800}, {-1280, 280, 1280, 800}},
        LayoutCase{"primaryBelowOther", {0, 800, 1920, 1080}, {0, 0, 1280, 800}, {0, 1080, 1280, 800}},
        LayoutCase{"primaryAboveOther", {0, 0, 1920, 1080}, {300, 1080, 1280, 800}, {300, -800, 1280, 800}},
        LayoutCase{
            "primaryLeftOfOther", {0, 200, 1280, 800}, {1280, 0, 1920, 1080}, {1280, -80, 1920, 1080}}),
    [](const testing::TestParamInfo<LayoutCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace fw
