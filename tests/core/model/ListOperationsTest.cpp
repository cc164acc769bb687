/*
 * Covers the free functions that derive values or new lists from a vector of entries, together
 * with Entry::fullName and Uuid parsing. The list functions return their result, so each test
 * builds its input with the entry helper and inspects what comes back.
 */
#include "core/model/AppConfig.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

// Sets the current and the default style to the same mode, so a test can tell when only one of
// them has changed.
Entry entry(std::string id, bool visible = true, IconMode mode = IconMode::badge, bool custom = false) {
    Entry e;
    e.id = std::move(id);
    e.browserName = "Browser";
    e.isVisible = visible;
    e.isCustom = custom;
    e.style.iconMode = mode;
    e.defaultStyle.iconMode = mode;
    return e;
}

TEST(FullName, JoinsProfileWithMiddleDot) {
    Entry e = entry("a");
    e.browserName = "Chrome";
    EXPECT_EQ(e.fullName(), "Chrome");
    e.profileName = "Work";
    EXPECT_EQ(e.fullName(), "Chrome \u00B7 Work");
}

TEST(NumberKeys, SkipsInvisibleAndStopsAtNine) {
    // The hidden b uses up no number, so c gets 2 rather than 3.
    auto keys = numberKeys({entry("a"), entry("b", false), entry("c")});
    EXPECT_EQ(keys, (std::map<std::string, int>{{"a", 1}, {"c", 2}}));

    std::vector<Entry> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back(entry("e" + std::to_string(i)));
    keys = numberKeys(twelve);
    EXPECT_EQ(keys.size(), 9u);
    // Ids count from zero and keys from one: e8 is the ninth entry and takes the last key, e9 gets
    // none.
    EXPECT_EQ(keys.at("e8"), 9);
    EXPECT_FALSE(keys.contains("e9"));
}

TEST(UniformIconMode, OneDistinctNonImageMode) {
    using M = IconMode;
    EXPECT_EQ(uniformIconMode({}), std::nullopt);
    // Image entries are left out of the comparison, so a list with nothing else has no mode to
    // report, just like an empty list.
    EXPECT_EQ(uniformIconMode({entry("a", true, M::image), entry("b", true, M::image)}), std::nullopt);
    EXPECT_EQ(uniformIconMode({entry("a", true, M::badge), entry("b", true, M::app)}), std::nullopt);
    // The image entry in the middle doesn't break the agreement between the two badge entries.
    EXPECT_EQ(uniformIconMode({entry("a"), entry("b", true, M::image), entry("c")}), M::badge);
}

TEST(SettingIconMode, LeavesImageEntriesAndDefaultStyle) {
    auto result = settingIconMode({entry("a"), entry("b", true, IconMode::image)}, IconMode::app);
    EXPECT_EQ(result[0].style.iconMode, IconMode::app);
    EXPECT_EQ(result[0].defaultStyle.iconMode, IconMode::badge);
    EXPECT_EQ(result[1].style.iconMode, IconMode::image);
}

// A custom entry disappears from the list, while a discovered one stays in place with removed set.
// Its isVisible flag isn't touched, and entries that weren't named keep removed unset rather than
// false.
TEST(Removing, DropsCustomMarksDiscovered) {
    const std::vector<Entry> list{entry("found"), entry("custom", true, IconMode::badge, true), entry("other")};
    auto result = removing(list, {"custom"});
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0].id, "found");
    EXPECT_EQ(result[1].id, "other");

    result = removing(list, {"found"});
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0].removed, true);
    EXPECT_TRUE(result[0].isVisible);
    EXPECT_EQ(result[2].removed, std::nullopt);

    EXPECT_EQ(removing(list, {}), list);
}

TEST(Uuid, ParsesEitherCaseAndWritesUpper) {
    auto uuid = Uuid::parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    ASSERT_TRUE(uuid);
    EXPECT_EQ(uuid->toString(), "0F8FAD5B-D9CB-469F-A165-70867728950E");
    // In order: empty, one digit short, a hyphen in the wrong place at the right total length, a
    // non-hex digit, braces, and one digit too many.
    for (const char* bad : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5bd-9cb-469f-a165-70867728950e",
                            "0f8fad5b-d9cb-469f-a165-70867728950g", "{0f8fad5b-d9cb-469f-a165-70867728950e}",
                            "0f8fad5b-d9cb-469f-a165-70867728950e0"})
        EXPECT_FALSE(Uuid::parse(bad)) << bad;
    const Uuid fresh = Uuid::random();
    EXPECT_EQ(Uuid::parse(fresh.toString()), fresh);
    EXPECT_NE(fresh, Uuid::random());
}

} // namespace
} // namespace fw
