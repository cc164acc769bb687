/*
 * Tests the store's read-only questions: which entries are listed, which the picker offers, which
 * image a style shows and which browsers still lack profile names. The answers combine the
 * configuration with the state of the disk and the last scan, so the tests set up those sources
 * first and then ask. None of the questions reports an error; a missing item gives an empty
 * result.
 */
#include "StoreFixture.h"

#include <QImage>

namespace fw::testing {
namespace {

class QueryTest : public StoreTest {};

TEST_F(QueryTest, PickerOffersListedVisibleEntriesWhoseApplicationExists) {
    AppConfig config;
    config.entries = {
        makeEntry("shown", installedApp("shown")), makeEntry("deleted", installedApp("deleted")),
        makeEntry("hidden", installedApp("hidden")), makeEntry("removed", installedApp("removed")),
        makeEntry("notRemoved", installedApp("notRemoved"))};
    config.entries[2].isVisible = false;
    config.entries[3].removed = true;
    // The removed flag is optional: unset and false both leave the entry listed, and only true
    // takes it out.
    config.entries[4].removed = false;
    ConfigStore& store = openWith(config);
    // Deleting the application after the store has opened shows that pickerEntries looks at the
    // disk when it is asked, while listedEntries does not and still returns this entry.
    fs::remove(store.entry("deleted")->appPath);

    EXPECT_EQ(idsOf(store.listedEntries()),
              (std::vector<std::string>{"shown", "deleted", "hidden", "notRemoved"}));
    EXPECT_EQ(idsOf(store.pickerEntries()), (std::vector<std::string>{"shown", "notRemoved"}));
    ASSERT_TRUE(store.entry("removed"));
    EXPECT_EQ(store.entry("removed")->removed, true);
    EXPECT_FALSE(store.entry("nothing"));
}

TEST_F(QueryTest, ImageLoadsFromTheImagesFolder) {
    ConfigStore& store = open();
    QImage red(3, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    fs::create_directories(folder() / "Images");
    ASSERT_TRUE(red.save(QString::fromStdString((folder() / "Images" / "A.png").string())));

    EntryStyle style;
    // A style without a file name and a name with no file behind it both give a null image, so a
    // caller can test for null in either case.
    EXPECT_TRUE(store.image(style).isNull());
    style.imageFile = "A.png";
    EXPECT_EQ(store.image(style).size(), QSize(3, 2));
    style.imageFile = "missing.png";
    EXPECT_TRUE(store.image(style).isNull());
}

Entry profileEntry(const std::string& bundleID, const std::string& appPath, const std::string& directory,
                   const std::string& label) {
    // The folder name becomes part of the id, so chromium with "Profile 1" gives chromium#Profile
    // 1. Passing the same text as directory and label builds an entry whose name is still a guess.
    Entry entry = makeEntry(bundleID + "#" + directory, appPath);
    entry.launchMode = LaunchMode::chromiumProfile(directory);
    entry.profileName = label;
    entry.style.label = label;
    entry.family = BrowserFamily::chromium;
    return entry;
}

TEST_F(QueryTest, BrowsersMissingProfilesAreBlockedOnesWithIncompleteProfileEntries) {
    const std::string firefoxPath = installedApp("firefox");
    const std::string chromiumPath = installedApp("chromium");
    Entry firefox = makeEntry("firefox", firefoxPath);
    Entry removedFirefox = firefox;
    removedFirefox.removed = true;

    struct Case {
        const char* name;
        std::vector<Entry> entries;
        bool missing;
    };
    // Being blocked is not enough. Firefox is reported while it has only its plain entry, but not
    // once the user has removed it; Chromium is reported while a label still equals its folder, as
    // with "Profile 1", and no longer once it reads "Work".
    const Case cases[] = {
        {"firefox, plain entry only", {firefox}, true},
        {"firefox, every entry removed", {removedFirefox}, false},
        {"chromium, label still the folder name",
         {profileEntry("chromium", chromiumPath, "Profile 1", "Profile 1")},
         true},
        {"chromium, label renamed", {profileEntry("chromium", chromiumPath, "Profile 1", "Work")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& bundleID = c.entries.front().bundleID;
        // The scan returns the same entries that are saved below, so the scan on opening has
        // nothing to add.
        scan.entries = c.entries;
        scan.blocked = {InstalledApp{bundleID, c.entries.front().appPath, bundleID}};
        AppConfig config;
        config.entries = c.entries;
        saveConfig(config);
        ConfigStore& store = open();
        EXPECT_EQ(store.browsersMissingProfiles().size(), c.missing ? 1U : 0U);
    }
}

} // namespace
} // namespace fw::testing
