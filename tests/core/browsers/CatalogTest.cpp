/*
 * Pins down the browser table and the functions that read it. known() without an argument gives
 * the whole table, and with an identifier gives a pointer to one row or null; the private window
 * and guest checks then take that row, while profile folders are found from the identifier and two
 * base folders. Expected values are written out here, so a change to the table has to be repeated
 * in this test.
 */
#include "core/browsers/BrowserCatalog.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

namespace BC = BrowserCatalog;

// Expected values for one table row, held as plain C strings so that the list below stays compact.
struct Row {
    const char* bundleID;
    const char* name;
    BrowserFamily family;
    const char* mono;
    const char* colorHex;
    const char* supportDirectory; // nullptr: absent
};

// Rows are compared by index, so inserting or moving one fails for the rows after it too.
TEST(BrowserCatalog, TableHoldsTheFourteenRowsInOrder) {
    using F = BrowserFamily;
    const Row rows[] = {
        {"com.google.Chrome", "Chrome", F::chromium, "Cr", "#2F5FD0", "Google/Chrome"},
        {"com.google.Chrome.canary", "Chrome Canary", F::chromium, "Cc", "#8A6A00", "Google/Chrome Canary"},
        {"com.apple.Safari", "Safari", F::safari, "Sa", "#0E6E7E", nullptr},
        {"org.mozilla.firefox", "Firefox", F::firefox, "Fx", "#B84A12", "Firefox"},
        {"org.mozilla.firefoxdeveloperedition", "Firefox Developer", F::firefox, "Fd", "#B84A12", "Firefox"},
        {"app.zen-browser.zen", "Zen", F::firefox, "Ze", "#8A6A00", "zen"},
        {"com.brave.Browser", "Brave", F::chromium, "Br", "#6B3FC4", "BraveSoftware/Brave-Browser"},
        {"com.microsoft.edgemac", "Edge", F::chromium, "Ed", "#B02A5B", "Microsoft Edge"},
        {"com.vivaldi.Vivaldi", "Vivaldi", F::chromium, "Vi", "#B02A5B", "Vivaldi"},
        {"org.chromium.Chromium", "Chromium", F::chromium, "Cm", "#2F5FD0", "Chromium"},
        {"org.chromium.Thorium", "Thorium", F::chromium, "Th", "#0E6E7E", "Thorium"},
        {"com.operasoftware.Opera", "Opera", F::chromium, "Op", "#4A4740", nullptr},
        {"company.thebrowser.Browser", "Arc", F::other, "Ar", "#6B3FC4", nullptr},
        {"com.kagi.kagimacOS", "Orion", F::other, "Or", "#0E6E7E", nullptr},
    };
    const auto& table = BC::known();
    // Stops the test on a size mismatch, because the loop uses one index for both arrays.
    ASSERT_EQ(table.size(), std::size(rows));
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(rows[i].bundleID);
        EXPECT_EQ(table[i].bundleID, rows[i].bundleID);
        EXPECT_EQ(table[i].name, rows[i].name);
        EXPECT_EQ(table[i].family, rows[i].family);
        EXPECT_EQ(table[i].mono, rows[i].mono);
        EXPECT_EQ(table[i].colorHex, rows[i].colorHex);
        // A std::string must not be built from a null pointer, so an absent directory is turned
        // into nullopt first.
        EXPECT_EQ(table[i].supportDirectory, rows[i].supportDirectory
                                                 ? std::optional<std::string>(rows[i].supportDirectory)
                                                 : std::nullopt);
        // A row's colour has to be a palette swatch, because rotation looks the base up there and
        // starts at the first swatch when it isn't found; the browser would then lose its own
        // colour.
        const auto& palette = BC::palette();
        EXPECT_TRUE(std::any_of(palette.begin(), palette.end(),
                                [&](const BC::Swatch& s) { return s.hex == table[i].colorHex; }));
    }
}

// One row answers to several identifiers, such as "com.google.Chrome" and "google-chrome". Case, a
// leading space or a mere prefix is enough to miss, and an empty identifier gives null.
TEST(BrowserCatalog, LookupIsExactByMacIdentifierOrDesktopID) {
    const struct {
        const char* id;
        const char* row; // nullptr: no row
    } cases[] = {
        {"com.google.Chrome", "Chrome"},
        {"com.google.chrome", nullptr},
        {"com.google.Chrome.canary", "Chrome Canary"},
        {"", nullptr},
        {" com.google.Chrome", nullptr},
        {"com.google", nullptr},
        {"google-chrome", "Chrome"},
        {"Google-Chrome", nullptr},
        {"firefox-esr", "Firefox"},
        {"org.mozilla.firefox", "Firefox"},
        {"org.mozilla.firefoxdeveloperedition", "Firefox Developer"},
        {"firefox-developer-edition", "Firefox Developer"},
        {"app.zen_browser.zen", "Zen"},
        {"zen-browser", "Zen"},
        {"chromium", "Chromium"},
        {"brave-browser", "Brave"},
        {"com.opera.Opera", "Opera"},
        {"thunderbird", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const BC::Known* row = BC::known(c.id);
        if (!c.row) {
            EXPECT_EQ(row, nullptr);
        } else {
            // Has to stop the test here, since the next line dereferences the pointer.
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->name, c.row);
        }
    }
    // These are two separate rows that share one support directory, so the directory can't be used
    // to tell the two browsers apart.
    EXPECT_EQ(BC::known("firefox")->supportDirectory,
              BC::known("firefox-developer-edition")->supportDirectory);
}

// The second argument is the number of steps from the base's place in the palette, taken modulo
// eight.
TEST(BrowserCatalog, ColorRotationWalksThePaletteFromTheBase) {
    EXPECT_EQ(BC::color("#2F5FD0", 0), "#2F5FD0");
    EXPECT_EQ(BC::color("#2F5FD0", 1), "#1F7A4D");
    EXPECT_EQ(BC::color("#2F5FD0", 3), "#B84A12");
    EXPECT_EQ(BC::color("#B84A12", 0), "#B84A12");
    // "#B84A12" is at index 3, so four steps reach index 7, the last swatch, and five wrap to
    // index 0.
    EXPECT_EQ(BC::color("#B84A12", 4), "#4A4740");
    EXPECT_EQ(BC::color("#B84A12", 5), "#2F5FD0");
    EXPECT_EQ(BC::color("#B84A12", 8), BC::color("#B84A12", 0));
    // A thousand full turns cancel out and leave one step, the swatch just after the base.
    EXPECT_EQ(BC::color("#B84A12", 8 * 1000 + 1), "#6B3FC4");
    // An unknown base, or one that differs only in case, starts at the first swatch.
    EXPECT_EQ(BC::color("#123456", 2), "#0E6E7E");
    EXPECT_EQ(BC::color("#b84a12", 0), "#2F5FD0");
}

// Input is lower-cased before the lookup, so a stored identifier with a capital letter could never
// match.
TEST(BrowserCatalog, ExcludedIdentifiersAreLowerCaseAndMatchedCaseInsensitively) {
    const auto& ids = BC::excludedBundleIDs();
    EXPECT_EQ(ids.size(), 7u);
    EXPECT_TRUE(ids.contains("app.forkwright.forkwright"));
    for (const std::string& id : ids) {
        EXPECT_TRUE(std::none_of(id.begin(), id.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) << id;
        // An identifier can't be both excluded and a known browser.
        EXPECT_EQ(BC::known(id), nullptr) << id;
    }
    EXPECT_TRUE(BC::isExcluded("app.forkwright.Forkwright"));
    EXPECT_TRUE(BC::isExcluded("RE.SONNY.JUNCTION"));
    // The whole identifier has to match; a leading part of an excluded one doesn't count.
    EXPECT_FALSE(BC::isExcluded("app.forkwright"));
    EXPECT_FALSE(BC::isExcluded("google-chrome"));
}

// The list file depends on the family alone, but the private window flag and the guest entry
// depend on the row.
TEST(BrowserCatalog, FamilyConstants) {
    EXPECT_EQ(BC::profileListFile(BrowserFamily::chromium), "Local State");
    EXPECT_EQ(BC::profileListFile(BrowserFamily::firefox), "profiles.ini");
    EXPECT_EQ(BC::profileListFile(BrowserFamily::safari), std::nullopt);
    EXPECT_EQ(BC::privateWindowFlag(*BC::known("chromium")), "--incognito");
    EXPECT_EQ(BC::privateWindowFlag(*BC::known("zen")), "--private-window");
    // Opera belongs to the Chromium family and still has no flag, so the family is not enough to
    // choose one.
    EXPECT_EQ(BC::privateWindowFlag(*BC::known("opera")), std::nullopt);
    EXPECT_EQ(BC::privateWindowFlag(*BC::known("com.apple.Safari")), std::nullopt);
    EXPECT_TRUE(BC::hasGuestEntry(*BC::known("google-chrome")));
    // Another Chromium-family row, this time with no guest entry.
    EXPECT_FALSE(BC::hasGuestEntry(*BC::known("google-chrome-canary")));
}

// The arguments are the identifier, the home folder and the value of XDG_CONFIG_HOME. Results are
// in order of preference, and the paths are only composed: none of these folders has to exist.
TEST(BrowserCatalog, ProfileFolderCandidatesFollowTheInstall) {
    using V = std::vector<std::string>;
    EXPECT_EQ(BC::profileFolderCandidates("firefox-esr", "/home/u", "/home/u/.cfg"),
              (V{"/home/u/.mozilla/firefox", "/home/u/.cfg/mozilla/firefox"}));
    // Unset or relative XDG_CONFIG_HOME means ~/.config.
    EXPECT_EQ(BC::profileFolderCandidates("firefox", "/home/u", ""),
              (V{"/home/u/.mozilla/firefox", "/home/u/.config/mozilla/firefox"}));
    // Two corrections at once: the trailing slash of the home folder isn't doubled, and the
    // relative "cfg" is ignored in favour of ~/.config.
    EXPECT_EQ(BC::profileFolderCandidates("chromium", "/home/u/", "cfg"), (V{"/home/u/.config/chromium"}));
    EXPECT_EQ(BC::profileFolderCandidates("google-chrome", "/home/u", "/x"), (V{"/x/google-chrome"}));
    // Sandboxed installs keep their own folder whatever the host's setting.
    EXPECT_EQ(BC::profileFolderCandidates("com.google.Chrome", "/home/u", "/x"),
              (V{"/home/u/.var/app/com.google.Chrome/config/google-chrome"}));
    EXPECT_EQ(BC::profileFolderCandidates("firefox_firefox", "/h", ""),
              (V{"/h/snap/firefox/common/.mozilla/firefox"}));
    // This browser keeps its folder directly in the home folder, so the config folder plays no
    // part.
    EXPECT_EQ(BC::profileFolderCandidates("zen", "/h", ""), (V{"/h/.zen"}));
    // Snaps and Flatpaks of the same browsers, each in its own sandbox folder.
    EXPECT_EQ(BC::profileFolderCandidates("chromium_chromium", "/h", "/x"),
              (V{"/h/snap/chromium/common/chromium"}));
    EXPECT_EQ(BC::profileFolderCandidates("brave_brave", "/h", "/x"),
              (V{"/h/snap/brave/current/.config/BraveSoftware/Brave-Browser"}));
    EXPECT_EQ(BC::profileFolderCandidates("vivaldi_vivaldi-stable", "/h", "/x"),
              (V{"/h/snap/vivaldi/current/.config/vivaldi"}));
    // The same identifier is a Mac bundle identifier and a Flatpak's desktop ID; here it is read
    // as the Flatpak. Both candidates stay inside the sandbox folder, again with the older
    // location first.
    EXPECT_EQ(BC::profileFolderCandidates("org.mozilla.firefox", "/h", "/x"),
              (V{"/h/.var/app/org.mozilla.firefox/.mozilla/firefox",
                 "/h/.var/app/org.mozilla.firefox/config/mozilla/firefox"}));
    // A known install may have no profile folder, which gives an empty list just as an unknown
    // identifier does.
    EXPECT_EQ(BC::profileFolderCandidates("opera_opera", "/h", ""), V{});
    // Shows that these snap identifiers do have rows, so the empty list for Opera above is not the
    // result of a failed lookup.
    for (const auto& [snap, row] : {std::pair{"chromium_chromium", "org.chromium.Chromium"},
                                    std::pair{"opera_opera", "com.operasoftware.Opera"}}) {
        ASSERT_NE(BC::known(snap), nullptr) << snap;
        EXPECT_EQ(BC::known(snap)->bundleID, row);
    }
    EXPECT_EQ(BC::profileFolderCandidates("opera", "/h", ""), V{});
    // Identifiers that are not Linux installs have no folder.
    EXPECT_EQ(BC::profileFolderCandidates("org.chromium.Thorium", "/h", ""), V{});
    EXPECT_EQ(BC::profileFolderCandidates("nothing", "/h", ""), V{});
}

// If two rows claimed the same desktop ID, the lookup could return only one of them and the
// comparison would fail for the other. It compares addresses, so the loop has to take rows by
// reference.
TEST(BrowserCatalog, EveryLinuxDesktopIDBelongsToOneRow) {
    for (const BC::Known& row : BC::known()) {
        for (const BC::LinuxInstall& install : row.linuxInstalls) {
            EXPECT_EQ(BC::known(install.desktopID), &row) << install.desktopID;
            // Folders and support directory go together: an install lists profile folders exactly
            // when its row has a support directory. Opera, for example, has neither.
            EXPECT_EQ(install.profileFolders.empty(), !row.supportDirectory) << install.desktopID;
        }
    }
}

} // namespace
} // namespace fw
