/*
 * Checks the data behind a preview of the picker: the sample link and entries, the caption for
 * each position and the scale that fits the content into the available width. The sample link is
 * also run through LinkDisplay, because its host and path are what the header presents.
 */
#include "core/picker/AppearancePreview.h"

#include "core/picker/LinkDisplay.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

Entry entry(const std::string& id) {
    Entry result;
    result.id = id;
    result.browserName = id;
    return result;
}

TEST(AppearancePreview, SampleIsAPullRequestFromMail) {
    PickerAppearance look;
    look.columns = 5;
    const auto sample = AppearancePreview::sample({entry("a")}, {entry("a"), entry("b")}, look);
    EXPECT_EQ(sample.sourceName, "Mail");
    EXPECT_EQ(sample.appearance, look);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(sample.link.rfind("https://", 0), 0u);
    EXPECT_NE(sample.link.find("/pull/1284"), std::string::npos);
    // The header shows the host emphasised and the rest of the path after it.
    const LinkDisplay shown = LinkDisplay::of(sample.link);
    EXPECT_EQ(shown.prefix, "");
    EXPECT_EQ(shown.host, "github.com");
    // The compared ending is ten characters long, the length of "/pull/1284".
    EXPECT_EQ(shown.rest.substr(shown.rest.size() - 10), "/pull/1284");
}

// The listed entries are only a fallback: one picker entry is enough to keep "hidden" out. When
// both lists are empty the sample is empty too.
TEST(AppearancePreview, PickerEntriesFirstListedEntriesWhenNoneWouldShow) {
    const std::vector<Entry> picker{entry("shown")};
    const std::vector<Entry> listed{entry("shown"), entry("hidden")};
    EXPECT_EQ(AppearancePreview::sample(picker, listed, {}).entries, picker);
    EXPECT_EQ(AppearancePreview::sample({}, listed, {}).entries, listed);
    EXPECT_TRUE(AppearancePreview::sample({}, {}, {}).entries.empty());
}

TEST(AppearancePreview, CaptionPerPosition) {
    EXPECT_EQ(AppearancePreview::caption(PickerPosition::cursor), "Opens next to the mouse pointer");
    EXPECT_EQ(AppearancePreview::caption(PickerPosition::screen), "Opens in the center of the screen");
    EXPECT_EQ(AppearancePreview::caption(PickerPosition::window), "Opens over the window you clicked in");
}

struct FitCase {
    const char* name;
    double content, available, scale;
};

class FitScale : public testing::TestWithParam<FitCase> {};

// The scale is available divided by content, capped at 1: 360 / 480 gives 0.75, while 900 / 420
// stays at 1. Content of zero, or space of zero or less, also gives 1, so a width that isn't known
// yet neither divides by zero nor yields a zero or negative scale.
TEST_P(FitScale, ShrinksButNeverEnlarges) {
    EXPECT_DOUBLE_EQ(AppearancePreview::fitScale(GetParam().content, GetParam().available), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, FitScale,
    testing::Values(FitCase{"WiderThanSpaceShrinks", 480, 360, 0.75},
                    FitCase{"NarrowerStaysNatural", 420, 900, 1}, FitCase{"ExactFit", 420, 420, 1},
                    FitCase{"UnmeasuredContent", 0, 300, 1}, FitCase{"NoSpaceYet", 420, 0, 1},
                    FitCase{"NegativeSpace", 420, -5, 1}),
    [](const testing::TestParamInfo<FitCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace fw
