#include "gui/settings/WindowFit.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

// A 1366 × 768 laptop with a 32-point panel at the top, and a 1920 × 1080 monitor to its right.
const QRect laptop(0, 32, 1366, 736);
const QRect monitor(1366, 0, 1920, 1080);
const QSize first(1120, 800);

TEST(WindowFit, FirstFrameIsReducedToTheScreenItOpensOn) {
    struct Row {
        const char* name;
        QRect available;
        QRect frame;
    };
    for (const Row& row : {
             Row{"roomyScreenKeepsTheFirstSizeCentred", monitor, QRect(1366 + 400, 140, 1120, 800)},
             Row{"laptopLosesHeightOnly", laptop, QRect(123, 32, 1120, 736)},
             Row{"screenSmallerThanEverything", QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)},
         })
        EXPECT_EQ(WindowFit::firstFrame(first, row.available), row.frame) << row.name;
}

TEST(WindowFit, FramesOnAScreenStayWhereTheyAre) {
    for (const QRect& frame : {QRect(10, 40, 1000, 700), QRect(1400, 0, 1920 - 34, 1080), laptop, monitor})
        EXPECT_EQ(WindowFit::keptOnScreen(frame, {laptop, monitor}, laptop), frame);
}

TEST(WindowFit, FramesOffEveryScreenComeBackWhole) {
    struct Row {
        const char* name;
        QRect frame;
        QRect kept;
    };
    for (const Row& row : {
             // Saved on a third monitor that is gone: no screen shows any of it, so the fallback.
             Row{"monitorUnplugged", QRect(3500, 100, 1000, 700), QRect(366, 68, 1000, 700)},
             // Mostly on the monitor, its right edge past it: moved back, size kept.
             Row{"pastTheRightEdge", QRect(2600, 100, 1000, 700), QRect(2286, 100, 1000, 700)},
             // Saved at full height on the monitor, now mostly on the laptop: shrunk to fit it.
             Row{"tooTallForTheScreenItIsOn", QRect(100, 0, 1120, 1000), QRect(100, 32, 1120, 736)},
             // Its title bar above the panel: moved down.
             Row{"titleUnderThePanel", QRect(50, 10, 800, 600), QRect(50, 32, 800, 600)},
         })
        EXPECT_EQ(WindowFit::keptOnScreen(row.frame, {laptop, monitor}, laptop), row.kept) << row.name;
}

} // namespace
} // namespace fw
