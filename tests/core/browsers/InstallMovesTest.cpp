/*
 * Checks how saved browser entries and the rules aimed at them are carried over when a scan finds
 * the same browser under another desktop ID, such as chromium turning into chromium_chromium. The
 * tests build a saved list and a scan, hand both to followMovedInstalls together with the rules,
 * and compare what comes out. That call edits the saved entries and the rules in place and returns
 * one record for each browser moved, so later checks read the same variables that were passed in.
 * When nothing moves, the result is empty and both lists stay as they were.
 */
#include "core/browsers/InstallMoves.h"

#include "core/browsers/CatalogEntries.h"
#include "core/browsers/EntryFixtures.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

namespace BC = BrowserCatalog;
using testing::app;
using testing::ids;

// Entries are appended ID by ID. {"chromium", "firefox-esr"} gives chromium, chromium#private,
// firefox-esr, firefox-esr#private, and the tests index into the result by that order.
std::vector<Entry> entriesOf(const std::vector<std::string>& desktopIDs) {
    std::vector<Entry> all;
    for (const std::string& id : desktopIDs) {
        const auto built = BC::entries(app(id), {}, {});
        all.insert(all.end(), built.begin(), built.end());
    }
    return all;
}

Rule ruleFor(const std::string& target) {
    Rule rule;
    rule.pattern = "example.org";
    rule.targetID = target;
    return rule;
}

TEST(InstallMoves, EntriesAndRulesFollowTheBrowserToItsNewPackaging) {
    std::vector<Entry> saved = entriesOf({"chromium", "firefox-esr"});
    // A label, a hidden flag and a removed mark are set so that the checks can tell a renamed
    // entry from one freshly copied out of the scan, which would lose them.
    saved[0].style.label = "Work";
    saved[0].isVisible = false;
    saved[1].removed = true; // chromium#private
    std::vector<Rule> rules = {ruleFor("chromium"), ruleFor("firefox-esr"), ruleFor("chromium#private")};

    const auto moves = BC::followMovedInstalls(saved, rules, entriesOf({"chromium_chromium", "firefox-esr"}));

    // The two counts are entries and rules: chromium and chromium#private moved, and so did the
    // two rules aimed at them. The entry marked as removed counts too. firefox-esr is in the scan
    // under its old ID, so it yields no record.
    ASSERT_EQ(moves, (std::vector<BC::InstallMove>{{"chromium", "chromium_chromium", 2, 2}}));
    EXPECT_EQ(ids(saved), (std::vector<std::string>{"chromium_chromium", "chromium_chromium#private",
                                                    "firefox-esr", "firefox-esr#private"}));
    EXPECT_EQ(saved[0].bundleID, "chromium_chromium");
    EXPECT_EQ(saved[0].style.label, "Work");
    EXPECT_FALSE(saved[0].isVisible);
    EXPECT_TRUE(saved[1].isRemoved());
    EXPECT_EQ(rules[0].targetID, "chromium_chromium");
    EXPECT_EQ(rules[1].targetID, "firefox-esr");
    EXPECT_EQ(rules[2].targetID, "chromium_chromium#private");

    // And back again on a later scan.
    const auto back = BC::followMovedInstalls(saved, rules, entriesOf({"chromium", "firefox-esr"}));
    EXPECT_EQ(back, (std::vector<BC::InstallMove>{{"chromium_chromium", "chromium", 2, 2}}));
    EXPECT_EQ(rules[0].targetID, "chromium");
}

TEST(InstallMoves, OnlyProfilesFoundAgainMove) {
    std::vector<Entry> saved =
        BC::entries(app("google-chrome"), {{"Default", "Me"}, {"Profile 2", "Old"}}, {});
    std::vector<Rule> rules = {ruleFor("google-chrome#Profile 2"), ruleFor("google-chrome#Default")};
    // Profile 2 is missing from this scan and Profile 3 is new. The two are not paired up, so the
    // entry and the rule for Profile 2 keep the old ID while the rest of the browser moves.
    const auto scanned = BC::entries(app("com.google.Chrome"), {{"Default", "Me"}, {"Profile 3", "New"}}, {});

    const auto moves = BC::followMovedInstalls(saved, rules, scanned);

    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].entries, 3u); // Default, #private, #guest
    EXPECT_EQ(ids(saved), (std::vector<std::string>{"com.google.Chrome#Default", "google-chrome#Profile 2",
                                                    "com.google.Chrome#private", "com.google.Chrome#guest"}));
    EXPECT_EQ(rules[0].targetID, "google-chrome#Profile 2");
    EXPECT_EQ(rules[1].targetID, "com.google.Chrome#Default");
}

TEST(InstallMoves, NothingMovesOnAGuess) {
    struct Case {
        const char* name;
        std::vector<std::string> saved;
        std::vector<std::string> scanned;
    };
    const std::vector<Case> cases = {
        {"different browsers", {"chromium"}, {"org.mozilla.firefox"}},
        {"two new installs of the row", {"chromium"}, {"chromium_chromium", "org.chromium.Chromium"}},
        {"two installs of the row vanished", {"firefox", "firefox-esr"}, {"org.mozilla.firefox"}},
        {"new install already known", {"chromium", "chromium_chromium"}, {"chromium_chromium"}},
        {"old install still there", {"chromium"}, {"chromium", "chromium_chromium"}},
        {"outside the catalog", {"midori"}, {"chromium"}},
    };
    // Each saved entry gets its own rule, #private ones included, so a wrong move would show up in
    // the rules as well as in the entries. Copies are taken first because the call works in place.
    for (const Case& c : cases) {
        std::vector<Entry> saved = entriesOf(c.saved);
        std::vector<Rule> rules;
        for (const Entry& entry : saved) rules.push_back(ruleFor(entry.id));
        const std::vector<Entry> before = saved;
        const std::vector<Rule> rulesBefore = rules;
        EXPECT_TRUE(BC::followMovedInstalls(saved, rules, entriesOf(c.scanned)).empty()) << c.name;
        EXPECT_EQ(saved, before) << c.name;
        EXPECT_EQ(rules, rulesBefore) << c.name;
    }
}

TEST(InstallMoves, CustomEntriesStayPut) {
    std::vector<Entry> saved = entriesOf({"chromium"});
    saved[0].isCustom = true;
    std::vector<Rule> rules = {ruleFor("chromium")};
    const auto moves = BC::followMovedInstalls(saved, rules, entriesOf({"chromium_chromium"}));
    // The browser still counts as moved through its #private entry. Only the custom entry is
    // passed over, and the rule aimed at it stays with it, which leaves one moved entry instead of
    // two.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].entries, 1u);
    EXPECT_EQ(saved[1].id, "chromium_chromium#private");
    EXPECT_EQ(saved[0].id, "chromium");
    EXPECT_EQ(rules[0].targetID, "chromium");
}

} // namespace
} // namespace fw
