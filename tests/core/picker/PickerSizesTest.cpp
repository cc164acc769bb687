/*
 * Pins down the lengths PickerSizes derives from an appearance and an entry count for the grid,
 * strip and list layouts. TileMetrics supplies the fixed measures per icon size; the columns and
 * rows settings then limit how much is shown before scrolling starts.
 */
#include "core/picker/PickerSizes.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

PickerAppearance appearance(IconSize size, bool labels = true, bool subtitles = true) {
    PickerAppearance result;
    result.size = size;
    result.showLabels = labels;
    result.showSubtitles = subtitles;
    return result;
}

TEST(TileMetrics, TableColumns) {
    EXPECT_EQ(TileMetrics::of(IconSize::small), (TileMetrics{80, 36, 12, 13, 10, 15, 24, 30}));
    EXPECT_EQ(TileMetrics::of(IconSize::medium), (TileMetrics{108, 52, 13, 17, 11, 19, 28, 36}));
    EXPECT_EQ(TileMetrics::of(IconSize::large), (TileMetrics{136, 68, 14, 22, 12, 23, 34, 46}));
}

struct HeightCase {
    IconSize size;
    double withBoth, withNeither, stripCell, listRow;
};

TEST(PickerSizes, PerSizeTileStripAndRowLengths) {
    for (const HeightCase& row :
         {HeightCase{IconSize::small, 96, 62, 46, 40}, HeightCase{IconSize::medium, 119, 83, 52, 44},
          HeightCase{IconSize::large, 142, 104, 62, 50}}) {
        // Adds the icon size to failure messages, since all sizes share the same assertions.
        SCOPED_TRACE(static_cast<int>(row.size));
        EXPECT_EQ(PickerSizes::of(appearance(row.size), 1).tileHeight(), row.withBoth);
        EXPECT_EQ(PickerSizes::of(appearance(row.size, false, false), 1).tileHeight(), row.withNeither);
        EXPECT_EQ(PickerSizes::of(appearance(row.size), 1).stripCell(), row.stripCell);
        EXPECT_EQ(PickerSizes::of(appearance(row.size), 1).listRowHeight(), row.listRow);
    }
    // Subtitles alone add 15 to the bare 83; labels add the other 21 that make up 119.
    EXPECT_EQ(PickerSizes::of(appearance(IconSize::medium, false, true), 1).tileHeight(), 98);
}

// Grid width follows the column setting, not the entry count: four columns give 4 * 108 + 3 * 6 =
// 450 even for three entries. The panel adds 30 but is never narrower than 420, so 336 + 30 is
// raised to 420.
TEST(PickerSizes, GridWidthHasAMinimum) {
    PickerAppearance look = appearance(IconSize::medium);
    EXPECT_EQ(PickerSizes::of(look, 3).gridWidth(), 336);
    EXPECT_EQ(PickerSizes::of(look, 3).gridPanelWidth(), 420);
    look.columns = 4;
    EXPECT_EQ(PickerSizes::of(look, 3).gridWidth(), 450);
    EXPECT_EQ(PickerSizes::of(look, 3).gridPanelWidth(), 480);
}

TEST(PickerSizes, GridHeightStopsAtTheRowSetting) {
    const PickerAppearance look = appearance(IconSize::medium);
    // Seven entries in three columns need three rows: 3 * 119 + 2 * 6 = 369. Ten need a fourth,
    // which makes the grid scroll without growing.
    EXPECT_EQ(PickerSizes::of(look, 7).gridHeight(), 369);
    EXPECT_FALSE(PickerSizes::of(look, 7).gridScrolls());
    EXPECT_EQ(PickerSizes::of(look, 10).gridHeight(), 369);
    EXPECT_TRUE(PickerSizes::of(look, 10).gridScrolls());
    EXPECT_EQ(PickerSizes::of(look, 2).gridHeight(), 119);
    EXPECT_EQ(PickerSizes::of(look, 0).gridHeight(), 0);
}

TEST(PickerSizes, StripShowsAtMostNineCells) {
    const PickerAppearance look = appearance(IconSize::medium);
    // Nine cells with eight gaps: 9 * 52 + 8 * 4 = 500. The other three cells are reached by
    // scrolling.
    EXPECT_EQ(PickerSizes::of(look, 12).stripWidth(), 500);
    EXPECT_TRUE(PickerSizes::of(look, 12).stripScrolls());
    EXPECT_EQ(PickerSizes::of(look, 1).stripWidth(), 52);
    EXPECT_EQ(PickerSizes::of(look, 2).stripWidth(), 108);
    EXPECT_FALSE(PickerSizes::of(look, 9).stripScrolls());
    EXPECT_EQ(PickerSizes::of(look, 0).stripWidth(), 0);
}

TEST(PickerSizes, ListHeightFollowsRowsAndEntries) {
    const PickerAppearance look = appearance(IconSize::medium);
    // Three rows are shown for five entries: 3 * 44 + 2 * 2 = 136.
    EXPECT_EQ(PickerSizes::of(look, 5).listHeight(), 136);
    EXPECT_EQ(PickerSizes::of(look, 1).listHeight(), 44);
    EXPECT_EQ(PickerSizes::of(look, 0).listHeight(), 0);
}

// Both settings are raised to 1 before use, so dividing entries by columns stays defined. Four
// entries then need four rows, of which one is shown.
TEST(PickerSizes, HandEditedCountsBelowOneCountAsOne) {
    PickerAppearance look = appearance(IconSize::medium);
    look.columns = 0;
    look.rows = -2;
    const PickerSizes sizes = PickerSizes::of(look, 4);
    EXPECT_EQ(sizes.gridWidth(), 108);
    EXPECT_EQ(sizes.rowsNeeded(), 4);
    EXPECT_EQ(sizes.gridHeight(), 119);
    EXPECT_EQ(sizes.listHeight(), 44);
}

} // namespace
} // namespace fw
