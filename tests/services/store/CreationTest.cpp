/*
 * Covers what opening the store does with whatever the configuration folder already holds:
 * nothing, a good file, a bad one, a link or leftover temporaries. The tests prepare the folder
 * and the scan result before open(), because loading and the first scan both happen there, and
 * then read the folder back. A file that cannot be used ends up as config.unreadable.json, and the
 * store goes on from the defaults plus the scan.
 */
#include "StoreFixture.h"

#include <nlohmann/json.hpp>

namespace fw::testing {
namespace {

class CreationTest : public StoreTest {};

TEST_F(CreationTest, FirstRunCreatesTheFolderAndSavesTheScannedBrowsers) {
    scan.entries = {makeEntry("firefox", installedApp("firefox"))};
    ConfigStore& store = open();

    EXPECT_TRUE(fs::is_directory(folder()));
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(idsOf(store.config().entries), std::vector<std::string>{"firefox"});
    EXPECT_EQ(savedConfig(), store.config());
}

TEST_F(CreationTest, FirstRunWithoutBrowsersWritesNothingUntilTheFirstChange) {
    // With an empty scan the configuration equals the defaults, so there is no change to save and
    // the file first appears with the edit below.
    ConfigStore& store = open();
    EXPECT_EQ(store.config(), AppConfig{});
    EXPECT_FALSE(fs::exists(configFile()));

    store.editConfig([](AppConfig& config) { config.onMatch = OnMatch::preselect; });
    EXPECT_EQ(savedConfig().onMatch, OnMatch::preselect);
}

TEST_F(CreationTest, ValidFileAndUnchangedBrowsersWriteNothing) {
    AppConfig config;
    config.entries = {makeEntry("firefox", installedApp("firefox"))};
    config.rules = {makeRule("example.org", "firefox")};
    // Written compactly: any save would rewrite it indented.
    const std::string compact = toJson(config).dump();
    writeBytes(configFile(), compact);
    scan.entries = config.entries;

    ConfigStore& store = open();
    EXPECT_EQ(store.config(), config);
    EXPECT_EQ(readBytes(configFile()), compact);
    // The folder holds exactly one item, so neither a backup nor a temporary file was left beside
    // the configuration.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
}

TEST_F(CreationTest, UndecodableFileReplacesTheOldBackupAndStartsFromDefaults) {
    // The JSON breaks off inside the entries array, so parsing fails. The scan is empty, so no
    // save follows and config.json stays absent after the move.
    writeBytes(configFile(), R"({"version": 1, "entries": [)");
    writeBytes(folder() / "config.unreadable.json", "older bad file");

    ConfigStore& store = open();
    EXPECT_EQ(store.config(), AppConfig{});
    EXPECT_EQ(readBytes(folder() / "config.unreadable.json"), R"({"version": 1, "entries": [)");
    EXPECT_FALSE(fs::exists(configFile()));
}

TEST_F(CreationTest, FileOfTheWrongShapeIsSetAsideAndTheScanSaved) {
    AppConfig config;
    nlohmann::json missingTheme = toJson(config);
    // The text is still valid JSON, but one missing key makes the whole file unusable; no default
    // theme is filled in.
    missingTheme["appearance"].erase("theme");
    writeBytes(configFile(), missingTheme.dump());
    scan.entries = {makeEntry("chromium", installedApp("chromium"))};

    open();
    EXPECT_EQ(readBytes(folder() / "config.unreadable.json"), missingTheme.dump());
    EXPECT_EQ(idsOf(savedConfig().entries), std::vector<std::string>{"chromium"});
}

TEST_F(CreationTest, FileThatCannotBeReadIsSetAsideRatherThanOverwritten) {
    // A folder in the file's place: it opens but reads fail, even for root.
    fs::create_directories(configFile());
    writeBytes(configFile() / "inside", "kept");
    scan.entries = {makeEntry("chromium", installedApp("chromium"))};

    open();
    EXPECT_EQ(readBytes(folder() / "config.unreadable.json" / "inside"), "kept");
    EXPECT_EQ(idsOf(savedConfig().entries), std::vector<std::string>{"chromium"});
}

TEST_F(CreationTest, UndecodableLinkedFileIsCopiedAsideAndTheLinkKept) {
    const fs::path dotfile = root() / "dotfiles" / "forkwright.json";
    writeBytes(dotfile, "not json");
    fs::create_directories(folder());
    // The target is relative to the folder that holds the link. Moving the link aside would cut
    // the user's dotfile off, so the bad text is copied and the new configuration is written
    // through the link into the dotfile.
    fs::create_symlink("../dotfiles/forkwright.json", configFile());
    scan.entries = {makeEntry("chromium", installedApp("chromium"))};

    open();
    EXPECT_EQ(readBytes(folder() / "config.unreadable.json"), "not json");
    EXPECT_TRUE(fs::is_symlink(configFile()));
    EXPECT_EQ(idsOf(savedConfig().entries), std::vector<std::string>{"chromium"});
    EXPECT_EQ(readBytes(dotfile), readBytes(configFile()));
}

TEST_F(CreationTest, TemporariesOfAnInterruptedSaveAreCleanedUpOnceStale) {
    // Only AbC123 is deleted, as it has both the name of a temporary and an age of one hour.
    // XyZ789 is fresh and could belong to a save still running; notes is just as old, but its
    // suffix has five characters instead of six.
    writeBytes(folder() / ".config.json.AbC123", "half a");
    writeBytes(folder() / ".config.json.XyZ789", "save in progress");
    writeBytes(folder() / ".config.json.notes", "not ours");
    fs::last_write_time(folder() / ".config.json.AbC123",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    fs::last_write_time(folder() / ".config.json.notes",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));

    open();
    EXPECT_FALSE(fs::exists(folder() / ".config.json.AbC123"));
    EXPECT_TRUE(fs::exists(folder() / ".config.json.XyZ789"));
    EXPECT_TRUE(fs::exists(folder() / ".config.json.notes"));
}

} // namespace
} // namespace fw::testing
