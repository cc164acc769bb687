/*
 * Checks what BrowserDiscovery makes of profile lists that are refused, absent or not expected at
 * all. The fixture hands it a reader that records each path and, while refusal is set, answers
 * with that errno instead of reading the file. Tests lay out files under a temporary home and then
 * compare the ProfileData status, the log lines or the entries of a whole scan.
 */
#include "platform/app_registry/DesktopFixture.h"
#include "platform/fake/FakeAppRegistry.h"
#include "services/discovery/BrowserDiscovery.h"
#include "services/discovery/LogCapture.h"

#include <QTemporaryDir>

#include <cerrno>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fw {
namespace {

using test::LogCapture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A home whose profile lists the reader refuses with a chosen errno, as a sandbox or
// another owner would.
class ProfileDataTest : public ::testing::Test {
protected:
    // Must stay declared before home, which is initialised from its path.
    QTemporaryDir dir;
    std::string home = dir.path().toStdString();
    FakeAppRegistry registry;
    // Zero lets the reader go to the real file; another value is returned as the errno of a failed
    // read.
    int refusal = 0;
    std::vector<std::string> reads;

    // The reader captures this, so it sees later changes to refusal, and the returned object must
    // not outlive the fixture.
    BrowserDiscovery discovery() {
        return BrowserDiscovery(registry, home, "", [this](const std::string& path) {
            reads.push_back(path);
            if (refusal) return FileRead{false, refusal, {}};
            return readRegularFile(path);
        });
    }
    // The default content serves tests where it matters that a file exists, not what it holds.
    void addFile(const std::string& relative, const std::string& content = "{}") {
        test::writeFile(home + "/" + relative, content);
    }
};

// EACCES and EPERM both count as blocked and log at critical level. EIO stands for the other
// failures: it counts as missing and logs the system's error text at info level.
TEST_F(ProfileDataTest, RefusedReadsAreBlockedOtherFailuresMissing) {
    struct Case {
        int error;
        ProfileData::Status status;
        LogCapture::Line line;
    };
    const Case cases[] = {
        {EACCES,
         ProfileData::Status::blocked,
         {QtCriticalMsg, "forkwright.discovery", "google-chrome: profile list is blocked"}},
        {EPERM,
         ProfileData::Status::blocked,
         {QtCriticalMsg, "forkwright.discovery", "google-chrome: profile list is blocked"}},
        {EIO,
         ProfileData::Status::missing,
         {QtInfoMsg, "forkwright.discovery", "google-chrome: no profile list: Input/output error"}},
    };
    addFile(".config/google-chrome/Local State");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        refusal = c.error;
        // Built anew for each case, so the list starts empty and must end with exactly one line.
        LogCapture log;
        EXPECT_EQ(
            discovery().profileData({"google-chrome", "/apps/google-chrome.desktop", "google-chrome"}).status,
            c.status);
        EXPECT_THAT(log.captured(), ElementsAre(c.line));
    }
}

TEST_F(ProfileDataTest, AbsentListIsMissingAndLogged) {
    LogCapture log;
    EXPECT_EQ(discovery().profileData({"chromium", "", "chromium"}), ProfileData::missing());
    // A single path was tried: Local State in Chromium's own folder.
    EXPECT_THAT(reads, ElementsAre(home + "/.config/chromium/Local State"));
    EXPECT_THAT(log.captured(),
                ElementsAre(LogCapture::Line{QtInfoMsg, "forkwright.discovery",
                                             "chromium: no profile list: No such file or directory"}));
}

TEST_F(ProfileDataTest, BrowsersWithoutProfileListsAreMissingSilently) {
    // Any attempted read would now come back as blocked, so the empty lists below show that the
    // reader was not called for these ids.
    refusal = EACCES;
    LogCapture log;
    for (const char* id : {"opera", "com.operasoftware.Opera", "com.apple.Safari", "epiphany", ""})
        EXPECT_EQ(discovery().profileData({id, "", id}), ProfileData::missing()) << id;
    EXPECT_THAT(reads, IsEmpty());
    EXPECT_THAT(log.captured(), IsEmpty());
}

TEST_F(ProfileDataTest, BlockedChromiumProbesFoldersBlockedFirefoxStaysWhole) {
    registry.addBrowser("firefox", "/apps/firefox.desktop");
    registry.addBrowser("chromium", "/apps/chromium.desktop");
    // With the list blocked, profiles are found by probing for folders that hold Preferences. The
    // gap at 3 does not end the search, and Profile 50 is found while Profile 51 is not.
    for (const char* folder : {"Default", "Profile 1", "Profile 2", "Profile 4", "Profile 50", "Profile 51"})
        addFile(std::string(".config/chromium/") + folder + "/Preferences");
    // Neither of these two may appear: Profile 0 has Preferences but lies below the probed
    // numbers, and Profile 3 has no Preferences.
    addFile(".config/chromium/Profile 0/Preferences");
    addFile(".config/chromium/Profile 3/Bookmarks");
    refusal = EACCES;

    const BrowserScan scan = discovery().scan();
    std::vector<std::pair<std::string, bool>> shown;
    for (const Entry& entry : scan.entries) shown.emplace_back(entry.id, entry.isVisible);
    // The first three Chromium profiles are shown and the later ones, 4 and 50, start hidden.
    // Firefox gets no probing and remains one plain entry with its private window.
    EXPECT_THAT(shown,
                ElementsAre(std::pair{"firefox", true}, std::pair{"firefox#private", false},
                            std::pair{"chromium#Default", true}, std::pair{"chromium#Profile 1", true},
                            std::pair{"chromium#Profile 2", true}, std::pair{"chromium#Profile 4", false},
                            std::pair{"chromium#Profile 50", false}, std::pair{"chromium#private", false}));
    // Chromium is still reported as blocked although probing found profiles for it.
    EXPECT_EQ(scan.blocked, (std::vector<InstalledApp>{{"firefox", "/apps/firefox.desktop", "firefox"},
                                                       {"chromium", "/apps/chromium.desktop", "chromium"}}));
}

TEST_F(ProfileDataTest, DetectedProfilesNeedAProfileFolder) {
    EXPECT_THAT(discovery().detectedProfiles({"chromium", "", "chromium"}), IsEmpty());
    addFile(".var/app/org.chromium.Chromium/config/chromium/Profile 7/Preferences");
    // Without a readable name the folder name serves as both folder and display name.
    EXPECT_THAT(discovery().detectedProfiles({"org.chromium.Chromium", "", "org.chromium.Chromium"}),
                ElementsAre(ChromiumProfile{"Profile 7", "Profile 7"}));
    EXPECT_THAT(discovery().detectedProfiles({"opera", "", "opera"}), IsEmpty());
}

} // namespace
} // namespace fw
