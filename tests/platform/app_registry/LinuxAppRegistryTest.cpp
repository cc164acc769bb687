/*
 * Runs the Linux registry on real desktop files in temporary folders. A DesktopFixture points the
 * home and XDG variables at its own folders, the test writes entries there, and the registry's
 * answers are compared with them. The fixture must exist before the registry is queried, or the
 * machine's own applications would be read.
 */
#include "platform/linux/LinuxAppRegistry.h"

#include "platform/app_registry/DesktopFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fw {
namespace {

using test::desktopEntry;
using test::DesktopFixture;
using test::kWebTypes;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

// Keeps the order of the list, so ElementsAre on the result checks the order as well.
std::vector<std::string> ids(const std::vector<InstalledApp>& apps) {
    std::vector<std::string> result;
    for (const InstalledApp& app : apps) result.push_back(app.bundleID);
    return result;
}

TEST(LinuxAppRegistry, WebLinkHandlersFollowXdgPrecedence) {
    DesktopFixture fixture;
    fixture.addSystemEntry("chromium.desktop", desktopEntry("Chromium", kWebTypes));
    // The same file name in both folders means the same ID; the user's copy wins, as its path in
    // the result below shows.
    const std::string homeCopy =
        fixture.addHomeEntry("chromium.desktop", desktopEntry("My Chromium", kWebTypes));
    fixture.addSystemEntry("firefox-esr.desktop", desktopEntry("Firefox ESR", kWebTypes));
    // Hidden in the user's folder deletes the system's entry.
    fixture.addSystemEntry("google-chrome.desktop", desktopEntry("Chrome", kWebTypes));
    fixture.addHomeEntry("google-chrome.desktop", desktopEntry("Chrome", kWebTypes, "Hidden=true\n"));
    // Not a web-link handler.
    fixture.addSystemEntry("org.gnome.Evolution.desktop",
                           desktopEntry("Evolution", "x-scheme-handler/mailto;"));
    // http only.
    fixture.addSystemEntry("lynx.desktop", desktopEntry("Lynx", "x-scheme-handler/http;"));
    // Its program is not installed.
    fixture.addSystemEntry("vivaldi-stable.desktop",
                           desktopEntry("Vivaldi", kWebTypes, {}, "/nonexistent/vivaldi %U"));
    // Its Exec program is the usual "true", so TryExec alone is what excludes this entry.
    fixture.addSystemEntry("thorium-browser.desktop",
                           desktopEntry("Thorium", kWebTypes, "TryExec=/nonexistent/thorium\n"));
    // A subfolder becomes part of the ID.
    const std::string nested =
        fixture.addSystemEntry("vendor/web.desktop", desktopEntry("Vendor Web", kWebTypes));
    // Not a desktop file.
    fixture.addSystemEntry("notes.txt", desktopEntry("Notes", kWebTypes));

    LinuxAppRegistry registry;
    const std::vector<InstalledApp> apps = registry.webLinkHandlers();
    EXPECT_THAT(ids(apps), ElementsAre("chromium", "firefox-esr", "vendor-web"));
    EXPECT_EQ(apps[0], (InstalledApp{"chromium", homeCopy, "chromium"}));
    EXPECT_EQ(apps[2].path, nested);
    // Evolution was read after all; it is missing above only because of its MIME type.
    EXPECT_THAT(ids(registry.handlers("x-scheme-handler/mailto")), ElementsAre("org.gnome.Evolution"));
}

TEST(LinuxAppRegistry, SeesChangedFoldersAndFilesOnTheNextCall) {
    DesktopFixture fixture;
    LinuxAppRegistry registry;
    // The fixture creates no applications folder, so a missing folder must give an empty list.
    EXPECT_THAT(registry.webLinkHandlers(), IsEmpty());

    fixture.addHomeEntry("chromium.desktop", desktopEntry("Chromium", kWebTypes));
    EXPECT_THAT(ids(registry.webLinkHandlers()), ElementsAre("chromium"));

    // A second fixture redirects the environment while the first is still alive. The same registry
    // must drop chromium and list firefox, so it cannot keep the folders it saw earlier.
    // Destruction in reverse order then restores the variables step by step.
    DesktopFixture other;
    other.addSystemEntry("firefox.desktop", desktopEntry("Firefox", kWebTypes));
    EXPECT_THAT(ids(registry.webLinkHandlers()), ElementsAre("firefox"));
}

TEST(LinuxAppRegistry, DefaultDataHomeIsBelowHome) {
    DesktopFixture fixture;
    // Declared after the fixture, which has just set this variable; in the other order the fixture
    // would set it again.
    test::ScopedEnv unset("XDG_DATA_HOME", std::nullopt);
    const std::string path = fixture.addHomeFile(".local/share/applications/brave-browser.desktop",
                                                 desktopEntry("Brave", kWebTypes));
    LinuxAppRegistry registry;
    EXPECT_THAT(registry.webLinkHandlers(),
                ElementsAre(InstalledApp{"brave-browser", path, "brave-browser"}));
}

TEST(LinuxAppRegistry, FindsOneEntryByIdOrPath) {
    DesktopFixture fixture;
    // NoDisplay keeps an entry out of visibleApps(), but find() still returns it, with the flag as
    // the last field.
    const std::string path = fixture.addSystemEntry(
        "org.mozilla.firefox.desktop",
        desktopEntry("Firefox", kWebTypes,
                     "Icon=org.mozilla.firefox\nStartupWMClass=firefox\nNoDisplay=true\n",
                     "true --name firefox %u"));
    // The slash of the subfolder becomes a dash: kde4/konsole.desktop has the ID kde4-konsole.
    const std::string nested = fixture.addSystemEntry("kde4/konsole.desktop", desktopEntry("Konsole", ""));
    // Outside the data folders there is no relative path to build an ID from, so the file name
    // without its suffix serves.
    const std::string outside = fixture.home() + "/Downloads/tool.desktop";
    test::writeFile(outside, desktopEntry("Tool", ""));

    LinuxAppRegistry registry;
    const DesktopApp expected{"org.mozilla.firefox", path,      "Firefox", "true --name firefox %u",
                              "org.mozilla.firefox", "firefox", true};
    EXPECT_EQ(registry.find("org.mozilla.firefox"), expected);
    EXPECT_EQ(registry.find("org.mozilla.firefox.desktop"), expected);
    EXPECT_EQ(registry.find(path), expected);
    EXPECT_EQ(registry.find("kde4-konsole")->path, nested);
    EXPECT_EQ(registry.find(nested)->id, "kde4-konsole");
    EXPECT_EQ(registry.find(outside)->id, "tool");

    // "firefox" is this entry's StartupWMClass, not its ID, and find() does not match on it.
    EXPECT_EQ(registry.find("firefox"), std::nullopt);
    EXPECT_EQ(registry.find(""), std::nullopt);
    EXPECT_EQ(registry.find(fixture.home() + "/missing.desktop"), std::nullopt);
}

TEST(LinuxAppRegistry, VisibleAppsLeaveOutHiddenEntriesAndSortByName) {
    DesktopFixture fixture;
    fixture.addSystemEntry("zeta.desktop", desktopEntry("Zeta", ""));
    fixture.addSystemEntry("alpha.desktop", desktopEntry("alpha", ""));
    fixture.addSystemEntry("helper.desktop", desktopEntry("Helper", "", "NoDisplay=true\n"));
    fixture.addSystemEntry("gone.desktop", desktopEntry("Gone", ""));
    // Hidden in the user's folder removes the system's entry of the same name, whereas NoDisplay
    // above hides the entry that carries it.
    fixture.addHomeEntry("gone.desktop", desktopEntry("Gone", "", "Hidden=true\n"));
    fixture.addSystemEntry("Émile.desktop", desktopEntry("Émile", ""));

    LinuxAppRegistry registry;
    // Plain byte order would give Zeta, alpha, Émile, as capitals come before small letters and É
    // after both. The expected order ignores case and places É with E.
    EXPECT_THAT(registry.visibleApps(),
                ElementsAre(Field(&DesktopApp::name, "alpha"), Field(&DesktopApp::name, "Émile"),
                            Field(&DesktopApp::name, "Zeta")));
}

} // namespace
} // namespace fw
