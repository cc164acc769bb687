#include "StoreFixture.h"
#include "services/store/ConfigWatcher.h"

#include <QTest>

namespace fw::testing {
namespace {

class ExternalEditTest : public StoreTest {
protected:
    ExternalEditTest() {
        base.rules = {makeRule("example.org", "a")};
        base.entries = {makeEntry("a", installedApp("a"))};
    }

    // Another program replacing config.json the way an atomic save does.
    void replaceFile(const std::string& bytes) {
        writeBytes(folder() / "config.json.new", bytes);
        fs::rename(folder() / "config.json.new", configFile());
    }

    AppConfig base;
};

TEST_F(ExternalEditTest, ReadableEditIsTakenUpWithoutWritingBack) {
    ConfigStore& store = openWith(base);
    AppConfig edited = store.config();
    edited.rules.push_back(makeRule("news.example", "a", RuleKind::contains));
    // Written by hand: other spacing than the store's own, which must survive.
    const std::string handWritten = nlohmann::json::parse(writeConfig(edited)).dump(1, '\t');
    replaceFile(handWritten);

    configSignals = 0;
    store.reloadFromDisk();
    EXPECT_EQ(store.config(), edited);
    EXPECT_EQ(configSignals, 1);
    EXPECT_EQ(readBytes(configFile()), handWritten);
    store.reloadFromDisk();
    EXPECT_EQ(configSignals, 1);
}

TEST_F(ExternalEditTest, UnreadableEditKeepsTheLastGoodConfigAndIsSetAsideBeforeTheNextSave) {
    ConfigStore& store = openWith(base);
    const AppConfig good = store.config();
    const std::string broken = writeConfig(good).substr(0, 40);
    replaceFile(broken);

    configSignals = 0;
    store.reloadFromDisk();
    EXPECT_EQ(store.config(), good);
    EXPECT_EQ(configSignals, 0);
    EXPECT_EQ(readBytes(configFile()), broken);
    EXPECT_FALSE(fs::exists(folder() / "config.unreadable.json"));

    // A change in the settings window must not overwrite the hand edit in progress.
    store.editConfig([](AppConfig& config) { config.onMatch = OnMatch::preselect; });
    EXPECT_EQ(readBytes(folder() / "config.unreadable.json"), broken);
    EXPECT_EQ(savedConfig().onMatch, OnMatch::preselect);

    // The store's own file, once written, is never set aside.
    store.editConfig([](AppConfig& config) { config.onMatch = OnMatch::openNow; });
    EXPECT_EQ(readBytes(folder() / "config.unreadable.json"), broken);
}

TEST_F(ExternalEditTest, SaveOverAnUnreadableFileNeverSeenByTheWatcherStillSetsItAside) {
    ConfigStore& store = openWith(base);
    writeBytes(configFile(), "{ half a hand edit");
    store.editConfig([](AppConfig& config) { config.rules.clear(); });
    EXPECT_EQ(readBytes(folder() / "config.unreadable.json"), "{ half a hand edit");
    EXPECT_TRUE(savedConfig().rules.empty());
}

TEST_F(ExternalEditTest, WatcherPicksUpReplacedAndRewrittenFiles) {
    ConfigStore& store = openWith(base);
    ConfigWatcher watcher(store);

    AppConfig first = store.config();
    first.onMatch = OnMatch::preselect;
    replaceFile(writeConfig(first));
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.config() == first; }, 5000));

    // The store's own save (also a replace) changes nothing further.
    store.editConfig([](AppConfig& config) { config.appearance.columns = 5; });
    const AppConfig saved = store.config();
    QTest::qWait(2 * ConfigWatcher::settleMilliseconds);
    EXPECT_EQ(store.config(), saved);

    // Written in place, after the replaced file was watched afresh.
    AppConfig second = saved;
    second.rules.clear();
    writeBytes(configFile(), writeConfig(second));
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.config() == second; }, 5000));
}

} // namespace
} // namespace fw::testing
