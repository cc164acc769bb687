/*
 * Checks when the store announces a change and when it saves one. The tests prepare the fixture's
 * scan result or a saved configuration, open the store, act on it and compare the signal counters
 * and config.json with what they expect. An edit or rescan that leaves the value equal must stay
 * silent and off the disk, while a real change must already be in the file when listeners hear of
 * it.
 */
#include "StoreFixture.h"

namespace fw::testing {
namespace {

class ChangeTest : public StoreTest {};

TEST_F(ChangeTest, EqualValueNotifiesNobodyAndWritesNothing) {
    scan.entries = {makeEntry("firefox", installedApp("firefox"))};
    ConfigStore& store = open();
    // Opening has already saved the scanned entry, so the file is deleted here: a needless save by
    // one of the four calls below would bring it back.
    fs::remove(configFile());

    store.setConfig(store.config());
    store.editConfig([](AppConfig& config) { config.onMatch = OnMatch::openNow; });
    store.updateEntry("firefox", [](Entry& entry) { entry.isVisible = true; });
    store.rescan();

    EXPECT_EQ(configSignals, 0);
    EXPECT_FALSE(fs::exists(configFile()));
}

TEST_F(ChangeTest, EveryRealChangeNotifiesOnceAndIsOnDiskWhenTheCallReturns) {
    ConfigStore& store = open();
    AppConfig changed = store.config();
    changed.appearance.theme = PickerTheme::light;

    // The file is compared inside the signal handler, so a count of 2 means both saves were
    // finished before listeners were told, not merely before the calls returned.
    int seenOnDisk = 0;
    QObject::connect(&store, &ConfigStore::configChanged, [&] {
        if (savedConfig() == store.config()) ++seenOnDisk;
    });
    store.setConfig(changed);
    store.editConfig([](AppConfig& config) { config.appearance.columns = 5; });

    EXPECT_EQ(configSignals, 2);
    EXPECT_EQ(seenOnDisk, 2);
    EXPECT_EQ(savedConfig().appearance.columns, 5);
    EXPECT_EQ(savedConfig().appearance.theme, PickerTheme::light);
}

TEST_F(ChangeTest, BlockedAppsNotifyOnlyWhenTheListChanges) {
    const InstalledApp chromium{"chromium", installedApp("chromium"), "chromium"};
    scan.blocked = {chromium};
    ConfigStore& store = open();
    EXPECT_EQ(store.blockedApps(), scan.blocked);

    store.rescan();
    EXPECT_EQ(blockedSignals, 0);

    scan.blocked.clear();
    store.rescan();
    EXPECT_EQ(blockedSignals, 1);
    EXPECT_TRUE(store.blockedApps().empty());
}

TEST_F(ChangeTest, NewEntriesFollowTheIconModeAllEntriesShare) {
    struct Case {
        const char* name;
        std::vector<IconMode> existing;
        IconMode proposed;
        IconMode expected;
    };
    // The mode is shared only if the existing entries agree once image entries are left out:
    // {badge, image} counts as all badge, so a proposed app becomes badge, while {badge, app} has
    // no shared mode and the proposal stands.
    const Case cases[] = {
        {"all badge: new entry follows", {IconMode::badge, IconMode::badge}, IconMode::app, IconMode::badge},
        {"mixed: catalog's mode stays", {IconMode::badge, IconMode::app}, IconMode::app, IconMode::app},
        {"image entries do not count", {IconMode::badge, IconMode::image}, IconMode::app, IconMode::badge},
        {"a new image entry keeps image", {IconMode::badge}, IconMode::image, IconMode::image},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfig config;
        for (std::size_t i = 0; i < c.existing.size(); ++i)
            config.entries.push_back(
                makeEntry("old" + std::to_string(i), installedApp("old"), c.existing[i]));
        ConfigStore& store = openWith(config);

        scan.entries.push_back(makeEntry("new", installedApp("new"), c.proposed));
        store.rescan();
        ASSERT_TRUE(store.entry("new"));
        EXPECT_EQ(store.entry("new")->style.iconMode, c.expected);
        EXPECT_EQ(store.entry("old0")->style.iconMode, c.existing[0]);
    }
}

} // namespace
} // namespace fw::testing
