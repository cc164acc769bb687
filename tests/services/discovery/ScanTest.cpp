/*
 * Scans a fixture home through the real LinuxAppRegistry and checks which browsers and profiles
 * come out, in what order and how they are opened. Each test registers desktop entries and puts
 * profile lists where that kind of install keeps them, before it asks discovery for the result.
 * Besides the normal case, the tests cover the choice between two possible Firefox folders and
 * lists that cannot be opened or parsed.
 */
#include "platform/app_registry/DesktopFixture.h"
#include "platform/linux/LinuxAppRegistry.h"
#include "services/discovery/BrowserDiscovery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fw {
namespace {

using test::desktopEntry;
using test::DesktopFixture;
using test::kWebTypes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> ids(const std::vector<Entry>& entries) {
    std::vector<std::string> result;
    for (const Entry& entry : entries) result.push_back(entry.id);
    return result;
}

// The result points into the given vector and is valid as long as that is; a missing id throws.
const Entry& byId(const std::vector<Entry>& entries, const std::string& id) {
    for (const Entry& entry : entries)
        if (entry.id == id) return entry;
    throw std::runtime_error("no entry " + id);
}

// Takes the inner members of info_cache without their outer braces, joined by commas. The three
// closing braces end info_cache, profile and the whole object.
std::string localState(const std::string& infoCache) {
    return R"({"browser":{"enabled_labs_experiments":[]},"profile":{"info_cache":{)" + infoCache + "}}}";
}

// Packages, Flatpak and Snap installs side by side, registered in an order unlike the catalog's.
class ScanTest : public ::testing::Test {
protected:
    DesktopFixture fixture;
    LinuxAppRegistry registry;

    // Builds a new discovery on each call, so nothing is carried over from an earlier scan.
    BrowserScan scan() { return BrowserDiscovery(registry, fixture.home(), "").scan(); }
    std::string homePath(const std::string& relative) const { return fixture.home() + "/" + relative; }
};

TEST_F(ScanTest, ListsKnownBrowsersInCatalogOrderWithTheirProfiles) {
    fixture.addSystemEntry("firefox_firefox.desktop", desktopEntry("Firefox", kWebTypes));
    fixture.addSystemEntry("org.chromium.Chromium.desktop", desktopEntry("Chromium", kWebTypes));
    // Neither this browser nor the mail program below may show up: the first handles web links but
    // is not among the known browsers, the second handles mailto alone.
    fixture.addSystemEntry("org.gnome.Epiphany.desktop", desktopEntry("Web", kWebTypes));
    fixture.addSystemEntry("org.gnome.Evolution.desktop",
                           desktopEntry("Evolution", "x-scheme-handler/mailto;"));
    const std::string chromePath =
        fixture.addHomeEntry("google-chrome.desktop", desktopEntry("Chrome", kWebTypes));
    fixture.addSystemEntry("firefox-esr.desktop", desktopEntry("Firefox ESR", kWebTypes));

    // Profile 3 is written ahead of Default, yet Default has to come first in the result.
    fixture.addHomeFile(".config/google-chrome/Local State",
                        localState(R"("Profile 3":{"name":"Work"},"Default":{"name":"Person 1"})"));
    fixture.addHomeFile(".var/app/org.chromium.Chromium/config/chromium/Local State",
                        localState(R"("Profile 10":{"name":"Работа"},"Profile 2":{"name":"Café ☕"},)"
                                   R"("Default":{"name":"Ich \u003Cselbst>"})"));
    // The Install section points to b.work, the path of Arbeit ü, so that profile is the default
    // and the one marked Default=1 starts hidden.
    fixture.addHomeFile("snap/firefox/common/.mozilla/firefox/profiles.ini",
                        "[Profile1]\nName=Arbeit ü\nPath=b.work\n\n[Profile0]\nName=default\nPath=a.default\n"
                        "Default=1\n\n[Install4F96D1932A9F858E]\nDefault=b.work\n");
    // There is no Install section here, so Default=1 decides and default-esr is shown.
    fixture.addHomeFile(".config/mozilla/firefox/profiles.ini",
                        "[Profile0]\nName=default-esr\nPath=x.default-esr\nDefault=1\n\n"
                        "[Profile1]\nName=Ünïcode\nPath=y.u\n");

    const BrowserScan result = scan();
    // The guest entry appears for Chrome but not for the Chromium Flatpak.
    EXPECT_THAT(ids(result.entries),
                ElementsAre("google-chrome#Default", "google-chrome#Profile 3", "google-chrome#private",
                            "google-chrome#guest", "firefox-esr#default-esr", "firefox-esr#Ünïcode",
                            "firefox-esr#private", "firefox_firefox#Arbeit ü", "firefox_firefox#default",
                            "firefox_firefox#private", "org.chromium.Chromium#Default",
                            "org.chromium.Chromium#Profile 2", "org.chromium.Chromium#Profile 10",
                            "org.chromium.Chromium#private"));
    EXPECT_THAT(result.blocked, IsEmpty());

    const Entry& work = byId(result.entries, "google-chrome#Profile 3");
    EXPECT_EQ(work.appPath, chromePath);
    EXPECT_EQ(work.profileName, "Work");
    EXPECT_EQ(work.launchMode, LaunchMode::chromiumProfile("Profile 3"));
    EXPECT_EQ(byId(result.entries, "org.chromium.Chromium#Default").profileName, "Ich <selbst>");
    EXPECT_EQ(byId(result.entries, "org.chromium.Chromium#Profile 10").style.label, "Работа");
    // The Install section names the default, not Default=1.
    EXPECT_FALSE(byId(result.entries, "firefox_firefox#default").isVisible);
    EXPECT_EQ(byId(result.entries, "firefox_firefox#Arbeit ü").launchMode,
              LaunchMode::firefoxProfile("Arbeit ü"));
    EXPECT_TRUE(byId(result.entries, "firefox-esr#default-esr").isVisible);
}

TEST_F(ScanTest, ProfileFolderIsTheFirstCandidateThatExists) {
    fixture.addSystemEntry("firefox.desktop", desktopEntry("Firefox", kWebTypes));
    // The two lists differ in the name of their second profile, Config or Dot, which tells which
    // file was read.
    const std::string configIni = "[Profile0]\nName=default\nDefault=1\n[Profile1]\nName=Config\n";
    const std::string mozillaIni = "[Profile0]\nName=default\nDefault=1\n[Profile1]\nName=Dot\n";
    const std::string configHome = homePath("xdg-config");
    test::writeFile(configHome + "/mozilla/firefox/profiles.ini", configIni);

    // The third argument is the folder searched for mozilla/firefox in place of .config under the
    // home.
    BrowserDiscovery discovery(registry, fixture.home(), configHome);
    EXPECT_EQ(discovery.profileData({"firefox", "", "firefox"}), ProfileData::found(configIni));

    // An existing ~/.mozilla/firefox wins, even before it holds a profile list.
    std::filesystem::create_directories(homePath(".mozilla/firefox"));
    // The same discovery object now gives another answer, so the folder is chosen on each call.
    // The list under configHome still exists but is not used as a fallback.
    EXPECT_EQ(discovery.profileData({"firefox", "", "firefox"}), ProfileData::missing());
    fixture.addHomeFile(".mozilla/firefox/profiles.ini", mozillaIni);
    EXPECT_THAT(ids(discovery.scan().entries),
                ElementsAre("firefox#default", "firefox#Dot", "firefox#private"));
}

TEST_F(ScanTest, UnreadableOrOddListsFallBackToTheWholeBrowser) {
    fixture.addSystemEntry("chromium.desktop", desktopEntry("Chromium", kWebTypes));
    fixture.addSystemEntry("brave-browser.desktop", desktopEntry("Brave", kWebTypes));
    fixture.addSystemEntry("microsoft-edge.desktop", desktopEntry("Edge", kWebTypes));
    fixture.addSystemEntry("opera.desktop", desktopEntry("Opera", kWebTypes));
    // A FIFO in place of the list must not hang the scan; a folder is no list either.
    std::filesystem::create_directories(homePath(".config/chromium"));
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(::mkfifo(homePath(".config/chromium/Local State").c_str(), 0600), 0);
    // Creates a folder that is itself called Local State.
    std::filesystem::create_directories(homePath(".config/BraveSoftware/Brave-Browser/Local State"));
    fixture.addHomeFile(".config/microsoft-edge/Local State", "{not json");

    const BrowserScan result = scan();
    // Brave, Edge and Chromium each fall back to one plain entry with a private window, and Opera
    // gets its plain entry alone. The order is again the catalog's, not that of registration.
    EXPECT_THAT(ids(result.entries),
                ElementsAre("brave-browser", "brave-browser#private", "microsoft-edge",
                            "microsoft-edge#private", "chromium", "chromium#private", "opera"));
    // These lists are odd or broken but nobody denied access to them, so none counts as blocked.
    EXPECT_THAT(result.blocked, IsEmpty());
}

} // namespace
} // namespace fw
