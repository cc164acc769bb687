/*
 * Pins the two ways a BrowserScan is written out, as JSON and as text. Both tests take their scan
 * from sampleScan, which runs the real discovery over a fake registry and a reader that always
 * fails, so no profile files are needed.
 */
#include "services/discovery/ScanReport.h"

#include "platform/fake/FakeAppRegistry.h"
#include "services/discovery/BrowserDiscovery.h"

#include <QTemporaryDir>

#include <cerrno>
#include <gtest/gtest.h>

namespace fw {
namespace {

// Chromium's list refused, Firefox without one: a scan with blocked and plain browsers.
BrowserScan sampleScan(const std::string& home) {
    // Registry and discovery end with this function; the scan is returned by value.
    FakeAppRegistry registry;
    registry.addBrowser("firefox-esr", "/usr/share/applications/firefox-esr.desktop");
    registry.addBrowser("chromium", "/usr/share/applications/chromium.desktop");
    const BrowserDiscovery discovery(registry, home, "", [](const std::string& path) {
        // EACCES marks a browser as blocked while ENOENT just means it has no list, so the sample
        // holds one of each.
        return FileRead{false, path.find("chromium") != std::string::npos ? EACCES : ENOENT, {}};
    });
    return discovery.scan();
}

TEST(ScanReport, JsonHasEntriesInFileFormAndBlockedApps) {
    QTemporaryDir home;
    const nlohmann::json json = scanJson(sampleScan(home.path().toStdString()));
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json.at("blocked"), nlohmann::json::parse(R"([{"bundleID": "chromium",
        "path": "/usr/share/applications/chromium.desktop", "name": "chromium"}])"));
    // Two browsers with a plain and a private entry each; index 3 is therefore Chromium's private
    // window.
    ASSERT_EQ(json.at("entries").size(), 4u);
    EXPECT_EQ(json.at("entries")[0].at("id"), "firefox-esr");
    EXPECT_EQ(json.at("entries")[3].at("launchMode"),
              nlohmann::json::parse(R"({"flag": {"_0": "--incognito"}})"));
}

TEST(ScanReport, TextHasOneBlockPerBrowserAndMarksBlockedOnes) {
    QTemporaryDir home;
    // A blank line stands between the blocks but not after the last. Firefox carries no mark,
    // since an absent list is not a blocked one.
    EXPECT_EQ(scanText(sampleScan(home.path().toStdString())),
              "Firefox (firefox-esr) /usr/share/applications/firefox-esr.desktop\n"
              "  firefox-esr\n"
              "    label \"Firefox\", plain, shown\n"
              "  firefox-esr#private\n"
              "    label \"Private\", profile \"Private window\", flag --private-window, hidden\n"
              "\n"
              "Chromium (chromium) /usr/share/applications/chromium.desktop  [profile list blocked]\n"
              "  chromium\n"
              "    label \"Chromium\", plain, shown\n"
              "  chromium#private\n"
              "    label \"Private\", profile \"Private window\", flag --incognito, hidden\n");
    // A scan without entries gives a sentence instead of empty output.
    EXPECT_EQ(scanText({}), "No known browser is installed.\n");
}

} // namespace
} // namespace fw
