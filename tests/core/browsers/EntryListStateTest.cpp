/*
 * Checks the texts and choices that an entry list shows: key chips, the selected entry, subtitles,
 * the rows of one browser and shortened field text. The functions take entries and return values
 * without keeping any state, so each test builds its own small list with a local helper. Key chips
 * need two steps: the numbers are worked out for the whole list first, then looked up for each
 * entry.
 */
#include "core/browsers/EntryListState.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

namespace S = EntryListState;

Entry entry(const std::string& id, bool visible = true) {
    Entry e;
    e.id = id;
    // Without a '#', find() returns npos and substr() takes the whole id, so "chromium#Default"
    // and "chromium" both give "chromium".
    e.bundleID = id.substr(0, id.find('#'));
    e.browserName = "Chromium";
    e.isVisible = visible;
    return e;
}

TEST(EntryListState, KeyChipsNumberTheFirstNineVisibleEntries) {
    std::vector<Entry> listed;
    // Eleven entries with index 2 hidden leave ten visible. The hidden one uses up no number, so
    // the digits run on to 9 and the tenth visible entry gets a dash.
    for (int i = 0; i < 11; ++i) listed.push_back(entry("b" + std::to_string(i), i != 2));
    const auto keys = numberKeys(listed);
    std::vector<std::string> chips;
    for (const Entry& e : listed) chips.push_back(S::keyText(e, keys));
    EXPECT_EQ(chips,
              (std::vector<std::string>{"1", "2", "hidden", "3", "4", "5", "6", "7", "8", "9", "\u2014"}));
}

TEST(EntryListState, SelectionFallsBackToTheFirstListedEntry) {
    const std::vector<Entry> listed{entry("a"), entry("b"), entry("c")};
    const struct {
        std::optional<std::string> chosen;
        const char* shown;
    } cases[] = {{"b", "b"}, {std::nullopt, "a"}, {"gone", "a"}, {"", "a"}};
    // An id that is absent, empty or no longer listed selects the first entry, so only an empty
    // list gives no selection.
    for (const auto& c : cases) {
        const auto shown = S::selected(listed, c.chosen);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->id, c.shown) << c.chosen.value_or("(none)");
    }
    EXPECT_EQ(S::selected({}, "a"), std::nullopt);
}

// The second argument says whether the application is installed. A missing profile name leaves out
// its separator too.
TEST(EntryListState, SubtitleNamesProfileAndMissingApplication) {
    Entry whole = entry("chromium");
    Entry profile = entry("chromium#Profile 1");
    profile.profileName = "Work";
    EXPECT_EQ(S::subtitle(whole, true), "Chromium");
    EXPECT_EQ(S::subtitle(profile, true), "Chromium \u00b7 Work");
    EXPECT_EQ(S::subtitle(profile, false), "Chromium \u00b7 Work \u00b7 not installed");
    EXPECT_EQ(S::subtitle(whole, false), "Chromium \u00b7 not installed");
}

// Rows are matched on the whole bundle identifier, so "chromium-browser" stays out despite the
// shared beginning. The given entry is part of the result.
TEST(EntryListState, BrowserRowsShareTheApplication) {
    const std::vector<Entry> listed{entry("chromium#Default"), entry("firefox"), entry("chromium#private"),
                                    entry("chromium-browser")};
    std::vector<std::string> ids;
    for (const Entry& e : S::browserRows(listed, listed[2])) ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"chromium#Default", "chromium#private"}));
}

// Badges keep three characters as the reader sees them, and dots keep one in upper case. The
// joined emoji counts as one, so with "a" and "b" it just fits.
TEST(EntryListState, FieldTextIsCutByCharactersNotBytes) {
    const struct {
        const char* typed;
        const char* badge;
        const char* dot;
    } cases[] = {
        {"Work", "Wor", "W"},
        {"w", "w", "W"},
        {"abc", "abc", "A"},
        {"", "", ""},
        {"\u00e9t\u00e9s", "\u00e9t\u00e9", "\u00c9"}, // precomposed accents
        {"e\u0301xyz", "e\u0301xy", "E\u0301"},        // combining accent stays with its letter
        {"\U0001F469\u200D\U0001F4BBab", "\U0001F469\u200D\U0001F4BBab", "\U0001F469\u200D\U0001F4BB"},
        {"\u00dfx", "\u00dfx", "SS"}, // upper case may be longer
    };
    for (const auto& c : cases) {
        EXPECT_EQ(S::badgeText(c.typed), c.badge) << c.typed;
        EXPECT_EQ(S::dotText(c.typed), c.dot) << c.typed;
    }
}

// Only a Chromium profile can count as unnamed; the Firefox entry has an equally matching label
// and is still refused.
TEST(EntryListState, UnnamedProfileIsAChromiumProfileLabelledWithItsFolder) {
    Entry e = entry("chromium#Profile 2");
    e.launchMode = LaunchMode::chromiumProfile("Profile 2");
    e.style.label = "Profile 2";
    EXPECT_TRUE(S::isUnnamedProfile(e));
    e.style.label = "Work";
    EXPECT_FALSE(S::isUnnamedProfile(e));
    Entry fox = entry("firefox#Profile 2");
    fox.launchMode = LaunchMode::firefoxProfile("Profile 2");
    fox.style.label = "Profile 2";
    EXPECT_FALSE(S::isUnnamedProfile(fox));
    Entry whole = entry("chromium");
    whole.style.label = "";
    EXPECT_FALSE(S::isUnnamedProfile(whole));
}

} // namespace
} // namespace fw
