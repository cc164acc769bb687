/*
 * Checks how a saved entry list is combined with the entries of a new scan. BrowserCatalog::merge
 * takes the saved list, the scan, the IDs that must be kept because something refers to them, and
 * the IDs of browsers whose profile data could not be read. Saved entries come first in their
 * saved order with the user's choices intact, and entries new to the scan follow. The result is a
 * new list, so the tests go on comparing it with the saved one.
 */
#include "EntryFixtures.h"
#include "core/browsers/CatalogEntries.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

namespace BC = BrowserCatalog;
using testing::app;
using testing::byID;
using testing::ids;
using S = std::vector<std::string>;

// The path is a parameter so that a test can give the same browser another location in the scan
// and see whether the merged entries pick it up.
std::vector<Entry> chromeProfiles(std::vector<ChromiumProfile> profiles,
                                  std::string path = "/old/chrome.desktop") {
    return BC::entries({"google-chrome", std::move(path), "google-chrome"}, profiles, {});
}

TEST(Merge, KeepsSavedOrderStyleAndVisibilityAndRefreshesTheRest) {
    auto saved = chromeProfiles({{"Default", "Me"}, {"Profile 1", "Work"}});
    // Reversing gives guest, private, Profile 1, Default, an order no scan produces here. If merge
    // followed the scan instead of the saved list, the ID check below would fail.
    std::reverse(saved.begin(), saved.end());
    // This reference points into saved and is read again after the merge, so saved must not grow
    // or shrink in between.
    Entry& work = saved[2];
    ASSERT_EQ(work.id, "google-chrome#Profile 1");
    work.style.label = "My work";
    work.isVisible = false;
    saved[3].removed = true; // Default

    const auto scanned =
        chromeProfiles({{"Default", "Me"}, {"Profile 1", "Job"}, {"Profile 2", "New"}}, "/new.desktop");
    const auto merged = BC::merge(saved, scanned, {}, {});
    EXPECT_EQ(ids(merged), (S{"google-chrome#guest", "google-chrome#private", "google-chrome#Profile 1",
                              "google-chrome#Default", "google-chrome#Profile 2"}));
    const Entry& refreshed = merged[2];
    EXPECT_EQ(refreshed.style.label, "My work");
    EXPECT_EQ(refreshed.defaultStyle, work.defaultStyle); // a changed default style is not picked up
    EXPECT_FALSE(refreshed.isVisible);
    EXPECT_EQ(refreshed.profileName, "Job");
    EXPECT_EQ(refreshed.appPath, "/new.desktop");
    EXPECT_EQ(merged[3].removed, true);
    EXPECT_EQ(merged[4].appPath, "/new.desktop");
    EXPECT_TRUE(merged[4].isVisible);
}

TEST(Merge, DropsVanishedEntriesUnlessCustomOrReferenced) {
    std::vector<Entry> saved = BC::entries(app("firefox"), {}, {});
    const auto zen = BC::entries(app("zen"), {}, {});
    saved.insert(saved.end(), zen.begin(), zen.end());
    Entry custom = BC::entries({"org.gnome.Epiphany", "/e", "Web"}, {}, {})[0];
    custom.isCustom = true;
    // The saved order is now firefox, Epiphany, firefox#private, zen, zen#private, with the custom
    // entry between two that the scan no longer finds.
    saved.insert(saved.begin() + 1, custom);

    const auto scanned = BC::entries(app("chromium"), {}, {});
    EXPECT_EQ(ids(BC::merge(saved, scanned, {}, {})),
              (S{"org.gnome.Epiphany", "chromium", "chromium#private"}));
    // Being referenced protects a single entry, not its browser: zen#private stays while zen goes,
    // and firefox stays while firefox#private goes.
    EXPECT_EQ(ids(BC::merge(saved, scanned, {"zen#private", "firefox"}, {})),
              (S{"firefox", "org.gnome.Epiphany", "zen#private", "chromium", "chromium#private"}));
    const Entry kept = BC::merge(saved, scanned, {"firefox"}, {})[0];
    EXPECT_EQ(kept, saved[0]);
}

TEST(Merge, BlockedBrowserKeepsSavedProfilesAndTheirNames) {
    auto saved = chromeProfiles({{"Default", "Me"}, {"Profile 1", "Work"}});
    saved[0].removed = false;
    // A scan that guessed no folders gives only the whole application: it is not added.
    const auto nothingGuessed = BC::detectedEntries(app("google-chrome"), {});
    auto merged = BC::merge(saved, nothingGuessed, {}, {"google-chrome"});
    EXPECT_EQ(ids(merged), ids(saved));
    EXPECT_EQ(byID(merged, "google-chrome#Profile 1").profileName, "Work");

    // Guessed folders keep the saved names; a newly guessed folder arrives hidden.
    const auto guessed =
        BC::detectedEntries(app("google-chrome"), {{"Default", "Default"}, {"Profile 2", "Profile 2"}});
    merged = BC::merge(saved, guessed, {}, {"google-chrome"});
    // Profile 1 was not guessed, yet it stays, because a blocked scan is no proof that a profile
    // is gone. Profile 2 is new and goes to the end.
    EXPECT_EQ(ids(merged), (S{"google-chrome#Default", "google-chrome#Profile 1", "google-chrome#private",
                              "google-chrome#guest", "google-chrome#Profile 2"}));
    EXPECT_EQ(merged[0].profileName, "Me");
    EXPECT_EQ(merged[0].appPath, app("google-chrome").path);
    EXPECT_FALSE(merged.back().isVisible);

    // Without saved profile entries a blocked browser is treated like any other.
    const auto plain = BC::entries(app("google-chrome"), {}, {});
    EXPECT_EQ(ids(BC::merge(plain, nothingGuessed, {}, {"google-chrome"})), ids(plain));
    EXPECT_EQ(BC::merge({}, guessed, {}, {"google-chrome"}), guessed);
}

TEST(Merge, NewEntriesComeLastInScanOrderOnce) {
    const auto saved = BC::entries(app("firefox"), {}, {});
    auto scanned = BC::entries(app("chromium"), {}, {});
    // Two profiles with one name give the same ID, firefox#Same, twice in the scan. The plain
    // firefox entry is absent from this scan, so the saved one is dropped while firefox#private
    // keeps its place.
    const auto firefox = BC::entries(app("firefox"), {}, {{"Same", true}, {"Same", false}});
    scanned.insert(scanned.end(), firefox.begin(), firefox.end());
    const auto merged = BC::merge(saved, scanned, {}, {});
    EXPECT_EQ(ids(merged), (S{"firefox#private", "chromium", "chromium#private", "firefox#Same"}));
    EXPECT_EQ(merged.back().style.colorHex, "#B84A12"); // the first of the two
    // Referenced or blocked IDs that match no entry add nothing by themselves.
    EXPECT_EQ(BC::merge({}, {}, {"x"}, {"y"}), std::vector<Entry>{});
}

} // namespace
} // namespace fw
