/*
 * Checks that the user's label and rules carry over when a browser turns up under a new id: the
 * old configuration is saved first, the scan then reports only the new install, and opening the
 * store joins the two.
 */
#include "StoreFixture.h"
#include "core/browsers/CatalogEntries.h"
#include "services/discovery/LogCapture.h"

namespace fw::testing {
namespace {

class MovedInstallTest : public StoreTest {};

// The distribution's Firefox gave way to its Flatpak: the user's shaping and rules follow, saved.
TEST_F(MovedInstallTest, RescanMovesEntriesAndRulesToTheNewInstallAndSaysSo) {
    AppConfig config;
    config.entries =
        BrowserCatalog::entries({"firefox-esr", installedApp("firefox-esr"), "firefox-esr"}, {}, {});
    config.entries[0].style.label = "Everyday";
    config.rules = {makeRule("example.org", "firefox-esr"), makeRule("bank.example", "firefox-esr#private")};
    saveConfig(config);
    scan.entries = BrowserCatalog::entries(
        {"org.mozilla.firefox", installedApp("org.mozilla.firefox"), "org.mozilla.firefox"}, {}, {});

    // The capture must exist before the store opens, because the move happens inside open() and is
    // logged there.
    test::LogCapture log;
    ConfigStore& store = open();

    EXPECT_EQ(idsOf(store.config().entries),
              (std::vector<std::string>{"org.mozilla.firefox", "org.mozilla.firefox#private"}));
    EXPECT_EQ(store.config().entries[0].style.label, "Everyday");
    EXPECT_EQ(store.config().entries[0].appPath, scan.entries[0].appPath);
    EXPECT_EQ(savedConfig().rules[0].targetID, "org.mozilla.firefox");
    EXPECT_EQ(savedConfig().rules[1].targetID, "org.mozilla.firefox#private");
    const auto& lines = log.captured();
    // The plain and the private entry both move, each with one rule, hence 2 and 2. Other lines
    // may be logged around this one, so its position is not checked.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const test::LogCapture::Line& line) {
        return line.category == "forkwright.config" &&
               line.text ==
                   "firefox-esr is now installed as org.mozilla.firefox: 2 entries and 2 rules follow it";
    }));
}

} // namespace
} // namespace fw::testing
