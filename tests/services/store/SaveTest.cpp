/*
 * Tests that saving replaces the configuration as a whole and keeps what surrounds it: links,
 * permissions and a clean folder. The first test saves inside this process; the other two start a
 * helper program, because they need a process without write access or one that can be killed.
 * Afterwards they read the file and the folder's names to see that the configuration is complete
 * and which temporaries remain.
 */
#include "StoreFixture.h"

#include <QProcess>

#include <chrono>
#include <random>
#include <set>
#include <signal.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fw::testing {
namespace {

class SaveTest : public StoreTest {
protected:
    static std::set<std::string> namesIn(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& item : fs::directory_iterator(folder)) names.insert(item.path().filename().string());
        return names;
    }
};

TEST_F(SaveTest, LinkedConfigStaysALinkAndTheFileItPointsToIsReplaced) {
    // config.json -> ../dotfiles/current.json -> forkwright.json, as dotfile managers chain them.
    const fs::path dotfiles = root() / "dotfiles";
    const fs::path real = dotfiles / "forkwright.json";
    saveConfig(AppConfig{});
    fs::create_directories(dotfiles);
    fs::rename(configFile(), real);
    // Group read access is set so that a save which creates a new file with default permissions,
    // instead of carrying these over, would show up below.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("forkwright.json", dotfiles / "current.json");
    fs::create_symlink("../dotfiles/current.json", configFile());

    ConfigStore& store = open();
    store.editConfig([](AppConfig& config) { config.onMatch = OnMatch::preselect; });

    EXPECT_TRUE(fs::is_symlink(configFile()));
    EXPECT_TRUE(fs::is_symlink(dotfiles / "current.json"));
    EXPECT_EQ(savedConfig().onMatch, OnMatch::preselect);
    EXPECT_EQ(readBytes(real), readBytes(configFile()));
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Neither folder may keep a temporary file, whichever of the two the save wrote it to.
    EXPECT_EQ(namesIn(folder()), std::set<std::string>{"config.json"});
    EXPECT_EQ(namesIn(dotfiles), (std::set<std::string>{"current.json", "forkwright.json"}));
}

// Root ignores permission bits, so the helper runs as "nobody" when the tests run as root.
TEST_F(SaveTest, ReadOnlyFolderKeepsTheFileAndLogsOneWarning) {
    saveConfig(AppConfig{});
    const std::string before = readBytes(configFile());
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // Replacing a file by renaming needs write access to its folder, not to the file, so taking
    // that away is what makes the save fail.
    fs::permissions(folder(), readOnly);
    // Other users must be able to pass through the parent folder as well, or a helper running as
    // "nobody" could not reach the configuration at all.
    fs::permissions(root(), readOnly | fs::perms::owner_write);

    QProcess helper;
    if (::geteuid() == 0) {
        helper.start("setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--",
                                 STORE_SAVE_HELPER, "change", QString::fromStdString(folder().string())});
    } else {
        helper.start(STORE_SAVE_HELPER, {"change", QString::fromStdString(folder().string())});
    }
    ASSERT_TRUE(helper.waitForFinished(60000));
    EXPECT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().toStdString();
    // Both changes held in memory, neither saved, one warning for the two failures.
    EXPECT_EQ(helper.readAllStandardOutput().trimmed().toStdString(), "warnings=1 rows=7");
    EXPECT_EQ(readBytes(configFile()), before);
    EXPECT_EQ(namesIn(folder()), std::set<std::string>{"config.json"});
    // Write access is given back so that the folder's contents can be deleted again.
    fs::permissions(folder(), fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(SaveTest, ProcessKilledWhileSavingLeavesACompleteConfiguration) {
    std::mt19937 random(std::random_device{}());
    std::set<std::int64_t> versions;
    constexpr int kKills = 300;
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess helper;
        helper.start(STORE_SAVE_HELPER, {"loop", QString::fromStdString(folder().string())});
        // The helper's first output shows that it is running. The wait after it is random, from 0
        // to just under 100 milliseconds, so that the kills fall at different points of the save
        // loop.
        ASSERT_TRUE(helper.waitForReadyRead(30000)) << helper.readAllStandardError().toStdString();
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 100000));
        ::kill(static_cast<pid_t>(helper.processId()), SIGKILL);
        ASSERT_TRUE(helper.waitForFinished(30000));

        const ConfigReadResult read = readConfig(readBytes(configFile()));
        ASSERT_TRUE(read) << "after kill " << kill << ": " << read.error;
        const std::int64_t version = read.config->version;
        // The number of rules is tied to the version: version 10 requires 1 + 370 % 200 = 171
        // rules. A file with the version of one save and the rules of another would almost surely
        // break this.
        EXPECT_EQ(read.config->rules.size(), static_cast<std::size_t>(1 + (version * 37) % 200))
            << "after kill " << kill << ": a mix of two configurations";
        versions.insert(version);
    }
    // The kills landed at different points: after several saves, and in the middle of saves
    // (each of those leaves its temporary file behind).
    EXPECT_GE(versions.size(), 3U);
    std::size_t interrupted = 0;
    // Adds 1 for each leftover temporary; config.json itself does not match, as its name has no
    // leading dot.
    for (const std::string& name : namesIn(folder())) interrupted += name.starts_with(".config.json.");
    EXPECT_GE(interrupted, 1U);
}

} // namespace
} // namespace fw::testing
