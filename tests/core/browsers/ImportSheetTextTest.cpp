/*
 * Checks the wording of the sheet that imports profile names. Labels and instructions are chosen
 * from a catalog row, while the result lines are made from pasted text after the profile parser
 * has split it into accepted names and skipped lines.
 */
#include "core/browsers/ImportSheetText.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

namespace T = ImportSheetText;

// The identifier must be in the catalog, because the lookup result is dereferenced without a test.
const BrowserCatalog::Known& row(const char* id) { return *BrowserCatalog::known(id); }

TEST(ImportSheetText, WordsFollowTheBrowsersFamily) {
    const auto& firefox = row("firefox");
    EXPECT_EQ(T::title(firefox), "Firefox profile names");
    EXPECT_EQ(T::fileDetail(firefox),
              "Select \u201cprofiles.ini\u201d in the window that opens. Forkwright then "
              "reads this browser's profile names from it.");
    EXPECT_EQ(T::manualDetail(firefox), "Open about:profiles in Firefox and type each profile's name below.");
    EXPECT_EQ(T::boxLabel(firefox), "Profile names, one per line");
    EXPECT_EQ(T::placeholder(firefox), "default-release");
    EXPECT_EQ(T::noProfilesMessage(firefox),
              "That file doesn't list any profiles. Make sure it's \u201cprofiles.ini\u201d.");

    const auto& brave = row("brave-browser");
    EXPECT_EQ(T::chooserMessage(brave), "Select \u201cLocal State\u201d, then click Open.");
    EXPECT_EQ(T::manualTitle(brave), "Copy it from Brave");
    EXPECT_EQ(T::manualDetail(brave),
              "In each profile, open brave://version and copy the Profile Path into the "
              "box. Add a name after a bar if you like: Profile 1 | Work");
    EXPECT_EQ(T::boxLabel(brave), "Profiles, one per line");
    EXPECT_EQ(T::placeholder(brave), "Profile 1 | Work");
    // The address scheme belongs to the browser, not to the family: both are Chromium browsers but
    // each opens its own version page.
    EXPECT_NE(T::manualDetail(row("vivaldi-stable")).find("vivaldi://version"), std::string::npos);
}

TEST(ImportSheetText, ResultLinesSayWhatIsAddedAndSkipped) {
    // Blank lines are neither added nor counted as skipped. A profile without a name is listed by
    // its folder, as with "Default". Of several skipped lines only the first is quoted:
    // "bad|line", "/" and "-y" give a count of three and the text of the first. When nothing was
    // accepted, the first sentence is absent instead of empty.
    const struct {
        const char* text;
        BrowserFamily family;
        std::optional<std::string> willAdd;
        std::optional<std::string> skipping;
    } cases[] = {
        {"", BrowserFamily::chromium, std::nullopt, std::nullopt},
        {"  \n\t\n", BrowserFamily::firefox, std::nullopt, std::nullopt},
        {"Default | Me", BrowserFamily::chromium, "Will add: Me", std::nullopt},
        {"Default\nProfile 1 | Work\nbad|line\n/\n-y", BrowserFamily::chromium,
         "Will add: Default and Work", "Skipping 3 lines that don't look like a profile: bad|line"},
        {"a\nb\nc\nsed: cannot read", BrowserFamily::firefox, "Will add: a, b and c",
         "Skipping a line that doesn't look like a profile: sed: cannot read"},
        {"-x", BrowserFamily::firefox, std::nullopt, "Skipping a line that doesn't look like a profile: -x"},
    };
    for (const auto& c : cases) {
        // The locale is fixed because it shapes the joined list: here "a, b and c" has no comma
        // before "and".
        const auto lines = T::result(ProfileImport::parse(c.text, c.family), "en_GB");
        EXPECT_EQ(lines.willAdd, c.willAdd) << c.text;
        EXPECT_EQ(lines.skipping, c.skipping) << c.text;
    }
}

} // namespace
} // namespace fw
