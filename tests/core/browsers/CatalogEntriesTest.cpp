/*
 * Turns an installed application plus a Chromium and a Firefox profile list into launcher entries
 * and checks their ids, order, launch modes, styles and visibility. The fixture builds the
 * application, the catalog returns a vector of entries, and the tests flatten it to ids before
 * looking at single entries by index, so the order of the vector is part of the contract. Private
 * and guest entries come after the profile entries, which is why their indexes depend on the
 * number of profiles. The last tests cover the avatar text and the variant for detected profiles,
 * which limits how many stay visible.
 */
#include "core/browsers/CatalogEntries.h"

#include "EntryFixtures.h"
#include "core/browsers/BrowserCatalog.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

namespace BC = BrowserCatalog;
using testing::app;
using testing::byID;
using testing::ids;
using S = std::vector<std::string>;

// With two profiles there is no bare "google-chrome" entry: each profile gets an id made of the
// bundle identifier, '#' and the profile's folder, not its display name.
TEST(CatalogEntries, ChromeWithSeveralProfiles) {
    const InstalledApp chrome = app("google-chrome");
    const auto list = BC::entries(chrome, {{"Default", "Person 1"}, {"Profile 3", "Work"}}, {});
    EXPECT_EQ(ids(list), (S{"google-chrome#Default", "google-chrome#Profile 3", "google-chrome#private",
                            "google-chrome#guest"}));

    const Entry& work = list[1];
    EXPECT_EQ(work.bundleID, "google-chrome");
    EXPECT_EQ(work.appPath, chrome.path);
    EXPECT_EQ(work.browserName, "Chrome");
    EXPECT_EQ(work.profileName, "Work");
    EXPECT_EQ(work.family, BrowserFamily::chromium);
    EXPECT_EQ(work.launchMode, LaunchMode::chromiumProfile("Profile 3"));
    EXPECT_TRUE(work.isVisible);
    EXPECT_FALSE(work.isCustom);
    EXPECT_EQ(work.removed, std::nullopt);
    // The colour comes from the profile's position: the first profile keeps the browser's base
    // swatch and this one, at index 1, takes the next swatch in the palette.
    EXPECT_EQ(work.style, (EntryStyle{"Work", "Cr", "#1F7A4D", "W", IconMode::app, std::nullopt}));
    // A fresh entry starts with its style equal to its default style.
    EXPECT_EQ(work.style, work.defaultStyle);
    EXPECT_EQ(list[0].style.colorHex, "#2F5FD0");
    // "Person 1" ends in a number but is not of the form "Profile N", so the avatar is its first
    // letter.
    EXPECT_EQ(list[0].style.avatar, "P");

    const Entry& incognito = list[2];
    EXPECT_EQ(incognito.launchMode, LaunchMode::flag("--incognito"));
    EXPECT_EQ(incognito.profileName, "Private window");
    // The label is shorter than the profile name, the avatar is empty and the colour is the base
    // one instead of the rotated swatch for index 2.
    EXPECT_EQ(incognito.style, (EntryStyle{"Private", "Cr", "#2F5FD0", "", IconMode::app, std::nullopt}));
    EXPECT_FALSE(incognito.isVisible);

    const Entry& guest = list[3];
    EXPECT_EQ(guest.launchMode, LaunchMode::flag("--guest"));
    EXPECT_EQ(guest.profileName, "Guest");
    // The colour is the same grey that applications outside the catalog get, not the swatch that
    // index 3 would give.
    EXPECT_EQ(guest.style, (EntryStyle{"Guest", "Cr", "#4A4740", "G", IconMode::app, std::nullopt}));
    EXPECT_FALSE(guest.isVisible);
}

TEST(CatalogEntries, OneProfileOrOtherFamiliesGiveTheWholeApplication) {
    // A list that belongs to another family is ignored: "chromium" is given two Firefox profiles
    // and "firefox-esr" two Chromium ones, yet both yield the whole application. Opera does split
    // into profiles, but has no private or guest entry because its row offers neither.
    const struct {
        const char* id;
        std::vector<ChromiumProfile> chromium;
        std::vector<FirefoxProfile> firefox;
        S expected;
    } cases[] = {
        {"com.google.Chrome",
         {{"Default", "Me"}},
         {},
         {"com.google.Chrome", "com.google.Chrome#private", "com.google.Chrome#guest"}},
        {"chromium", {}, {{"a", true}, {"b", false}}, {"chromium", "chromium#private"}},
        {"firefox-esr",
         {{"Default", "A"}, {"Profile 1", "B"}},
         {{"solo", true}},
         {"firefox-esr", "firefox-esr#private"}},
        {"com.apple.Safari", {{"Default", "A"}, {"Profile 1", "B"}}, {}, {"com.apple.Safari"}},
        {"opera", {{"Default", "A"}, {"Profile 1", "B"}}, {}, {"opera#Default", "opera#Profile 1"}},
        {"company.thebrowser.Browser", {}, {}, {"company.thebrowser.Browser"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto list = BC::entries(app(c.id), c.chromium, c.firefox);
        EXPECT_EQ(ids(list), c.expected);
        const Entry& whole = list.front();
        // Skips the Opera case, whose first id is "opera#Default"; a whole-application entry
        // carries the bare identifier and comes first.
        if (whole.id == c.id) {
            const BC::Known& row = *BC::known(c.id);
            EXPECT_EQ(whole.launchMode, LaunchMode::plain());
            EXPECT_EQ(whole.profileName, std::nullopt);
            // The fixture names the application after its id, so a label equal to the row's name
            // shows that the catalog's name wins over the installed one.
            EXPECT_EQ(whole.style,
                      (EntryStyle{row.name, row.mono, row.colorHex, "", IconMode::app, std::nullopt}));
            EXPECT_TRUE(whole.isVisible);
        }
    }
}

// The default profile stands for the browser itself, while another profile with a default-like
// name is hidden, as it would show the same label.
TEST(CatalogEntries, FirefoxDefaultNamedProfiles) {
    const auto list =
        BC::entries(app("firefox"), {}, {{"default-release", true}, {"default", false}, {"Work", false}});
    EXPECT_EQ(ids(list),
              (S{"firefox#default-release", "firefox#default", "firefox#Work", "firefox#private"}));
    // Hidden entries still use up a colour: "Work" is third in the list and gets the third swatch
    // counted from the browser's base, although only two profiles are visible.
    const struct {
        const char* label;
        bool visible;
        const char* avatar;
        const char* color;
    } expected[] = {
        {"Firefox", true, "", "#B84A12"}, {"Firefox", false, "", "#6B3FC4"}, {"Work", true, "W", "#B02A5B"}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(list[i].style.label, expected[i].label) << i;
        EXPECT_EQ(list[i].isVisible, expected[i].visible) << i;
        EXPECT_EQ(list[i].style.avatar, expected[i].avatar) << i;
        EXPECT_EQ(list[i].style.colorHex, expected[i].color) << i;
        // The profile name is kept even where the label says "Firefox", since launching needs the
        // real name; value() throws if it is absent.
        EXPECT_EQ(list[i].launchMode, LaunchMode::firefoxProfile(list[i].profileName.value())) << i;
    }
    EXPECT_EQ(list[3].launchMode, LaunchMode::flag("--private-window"));
    // A profile-group profile opens by its folder and, having no default, always shows its own name.
    const auto grouped =
        BC::entries(app("firefox"), {}, {{"default-release", true}, {"default", false, "/f/Profiles/b"}});
    EXPECT_EQ(ids(grouped), (S{"firefox#default-release", "firefox#default", "firefox#private"}));
    // The folder changes only how the profile is opened; its id is still built from the name.
    EXPECT_EQ(grouped[1].launchMode, LaunchMode::firefoxProfileFolder("/f/Profiles/b"));
    EXPECT_EQ(grouped[1].style.label, "default");
    EXPECT_TRUE(grouped[1].isVisible);
    // "DEFAULT-esr" is default-named too: lower-cased before the test.
    EXPECT_FALSE(BC::entries(app("firefox"), {}, {{"x", true}, {"DEFAULT-esr", false}})[1].isVisible);
}

// The palette has eight swatches, so index 7 reaches the last one and index 8 wraps round to the
// base.
TEST(CatalogEntries, ColoursRotateAcrossNineProfiles) {
    std::vector<ChromiumProfile> nine;
    for (int i = 1; i <= 9; ++i) nine.push_back({"Profile " + std::to_string(i), "P" + std::to_string(i)});
    const auto list = BC::entries(app("chromium"), nine, {});
    EXPECT_EQ(list[0].style.colorHex, "#2F5FD0");
    EXPECT_EQ(list[7].style.colorHex, "#4A4740");
    EXPECT_EQ(list[8].style.colorHex, "#2F5FD0");
}

// Without a catalog row, the name comes from the application, the mono from its first two
// characters, and there is no private or guest entry.
TEST(CatalogEntries, ApplicationOutsideTheCatalog) {
    const auto list =
        BC::entries({"org.gnome.Epiphany", "/p/org.gnome.Epiphany.desktop", "\u00e9piphany"}, {}, {});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, "org.gnome.Epiphany");
    EXPECT_EQ(list[0].browserName, "\u00e9piphany");
    EXPECT_EQ(list[0].family, BrowserFamily::other);
    EXPECT_EQ(list[0].style,
              (EntryStyle{"\u00e9piphany", "\u00e9p", "#4A4740", "", IconMode::app, std::nullopt}));
    // Characters are counted as a reader sees them: the letter with its combining accent is one
    // and "t" is the second, so nothing is cut.
    EXPECT_EQ(BC::entries({"x", "/x", "e\u0301t"}, {}, {})[0].style.mono, "e\u0301t");
    EXPECT_EQ(BC::entries({"x", "/x", ""}, {}, {})[0].style.mono, "");
}

// The rest of the name after "Profile " must be one whole signed 64-bit integer, and is then shown
// as typed, so "007" keeps its zeros. One past the largest such value no longer fits and falls
// back to "P", as do a second space, trailing text or a missing number.
TEST(Avatar, NumberOfProfileNamesElseFirstCharacterUpperCased) {
    const struct {
        const char* name;
        const char* avatar;
    } cases[] = {
        {"Profile 2", "2"},
        {"Profile 007", "007"},
        {"Profile -3", "-3"},
        {"Profile +4", "+4"},
        {"Profile 9223372036854775807", "9223372036854775807"},
        {"Profile 9223372036854775808", "P"},
        {"Profile X", "P"},
        {"Profile ", "P"},
        {"Profile +", "P"},
        {"Profile 1 2", "P"},
        {"Profile  1", "P"},
        {"Profile2", "P"},
        {"work", "W"},
        {"\u00dfig", "SS"},
        {"\u00e9cole", "\u00c9"},
        {"e\u0301cole", "E\u0301"},
        {"\U0001F600 fun", "\U0001F600"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BC::avatar(c.name), c.avatar) << c.name;
}

// Five profiles plus private and guest make seven entries. Profiles four and five are kept but
// hidden, so they can still be listed.
TEST(DetectedEntries, OnlyTheFirstThreeProfilesStayVisible) {
    std::vector<ChromiumProfile> found;
    for (const char* folder : {"Default", "Profile 1", "Profile 2", "Profile 3", "Profile 4"})
        found.push_back({folder, folder});
    const auto list = BC::detectedEntries(app("com.google.Chrome"), found);
    ASSERT_EQ(list.size(), 7u);
    std::vector<bool> visible;
    for (const Entry& e : list) visible.push_back(e.isVisible);
    EXPECT_EQ(visible, (std::vector<bool>{true, true, true, false, false, false, false}));
    EXPECT_EQ(list[1].style.label, "Profile 1");
    EXPECT_EQ(list[1].style.avatar, "1");
    EXPECT_EQ(ids(BC::detectedEntries(app("chromium"), {})), (S{"chromium", "chromium#private"}));
    EXPECT_TRUE(BC::detectedEntries(app("chromium"), {})[0].isVisible);
}

} // namespace
} // namespace fw
