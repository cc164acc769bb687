/*
 * Builds a small process tree and a Flatpak instance folder in a temporary directory, then checks
 * how a pid seen inside a sandbox leads back to a host pid and an application ID. The fixture's
 * helpers write the files, and `sandboxes` makes a reader over both folders. A test can write more
 * files and ask again. One test hands such a reader to LinuxWorkspace to check the whole way from
 * window pid to application, and a separate table covers the cgroup names of snaps.
 */
#include "platform/linux/SandboxProcesses.h"

#include "platform/fake/FakeAppRegistry.h"
#include "platform/linux/LinuxWorkspace.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fw {
namespace {

namespace fs = std::filesystem;

// Host pids no real process has, so a lookup in the real /proc finds nothing.
constexpr std::int32_t kHost = 2'000'000'000;

// A /proc-like tree and a runtime folder with Flatpak's instance files.
class SandboxFixture : public testing::Test {
protected:
    fs::path proc() const { return fs::path(dir_.path().toStdString()) / "proc"; }
    fs::path runtime() const { return fs::path(dir_.path().toStdString()) / "run"; }

    // Makes missing parent folders and replaces a file that is already there, which lets a test
    // change a process's application ID halfway through.
    void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A process: its NSpid chain (host pid first) and its pid namespace.
    void process(std::int32_t hostPid, const std::string& nspid, const std::string& pidNamespace) {
        const fs::path dir = proc() / std::to_string(hostPid);
        write(dir / "status",
              "Name:\tapp\nTgid:\t" + std::to_string(hostPid) + "\nNSpid:\t" + nspid + "\nPPid:\t1\n");
        fs::create_directories(dir / "ns");
        // The link's target does not exist and need not: as in the real /proc, the link's text is
        // what identifies the namespace. Creating it a second time throws, so each host pid can be
        // set up once per test.
        fs::create_symlink(pidNamespace, dir / "ns" / "pid");
    }
    void flatpakInfo(std::int32_t hostPid, const std::string& appID) {
        write(proc() / std::to_string(hostPid) / "root" / ".flatpak-info",
              "[Application]\nname=" + appID + "\nruntime=runtime/org.gnome.Platform/x86_64/46\n");
    }
    void instance(const std::string& id, const std::string& appID, std::int32_t childPid) {
        write(runtime() / ".flatpak" / id / "info",
              "[Application]\nname=" + appID + "\n\n[Instance]\ninstance-id=" + id + "\n");
        write(runtime() / ".flatpak" / id / "bwrapinfo.json",
              "{\n    \"child-pid\": " + std::to_string(childPid) +
                  ",\n    \"mnt-namespace\": 4026532740\n}\n");
    }
    // Each call makes a new reader, so nothing one reader may have remembered carries over to the
    // next check.
    SandboxProcesses sandboxes() const { return SandboxProcesses(proc().string(), runtime().string()); }

    QTemporaryDir dir_;
};

TEST_F(SandboxFixture, WindowPidInsideASandboxNamesItsApplication) {
    process(100, "100", "pid:[4026531836]");                  // a host process
    process(kHost, std::to_string(kHost) + "\t1", "pid:[1]"); // the sandbox's bwrap
    // The last NSpid number is the pid inside the sandbox, so looking up 2 has to lead to kHost +
    // 1.
    process(kHost + 1, std::to_string(kHost + 1) + "\t2", "pid:[1]");
    flatpakInfo(kHost + 1, "org.gnome.Evolution");
    // A second sandbox, read through its instance files: its root is closed to us.
    process(kHost + 10, std::to_string(kHost + 10) + "\t1", "pid:[2]");
    // A space separates the chain here instead of a tab, and both have to parse.
    process(kHost + 11, std::to_string(kHost + 11) + " 7", "pid:[2]");
    // The instance names only kHost + 10. kHost + 11 gets its application ID through the pid
    // namespace the two share, pid:[2].
    instance("1234567", "im.riot.Riot", kHost + 10);
    instance("7654321", "org.other.App", 999); // an instance that has ended

    const SandboxProcesses s = sandboxes();
    EXPECT_EQ(s.fromSandboxPid(2), (SandboxProcesses::Process{kHost + 1, "org.gnome.Evolution"}));
    EXPECT_EQ(s.fromSandboxPid(7), (SandboxProcesses::Process{kHost + 11, "im.riot.Riot"}));
    EXPECT_EQ(s.flatpakAppID(kHost + 10), "im.riot.Riot");
    // Pids only the host has, and pids no process has, are not sandboxed ones.
    EXPECT_EQ(s.fromSandboxPid(100), std::nullopt);
    EXPECT_EQ(s.fromSandboxPid(3), std::nullopt);
    EXPECT_EQ(s.fromSandboxPid(0), std::nullopt);
    EXPECT_EQ(s.flatpakAppID(100), "");
}

TEST_F(SandboxFixture, SamePidInSandboxesOfTwoApplicationsIsNoAnswer) {
    // Pid 2 exists in two namespaces, so the number alone cannot tell the applications apart.
    // Picking either could name the wrong one.
    process(kHost, std::to_string(kHost) + "\t2", "pid:[1]");
    flatpakInfo(kHost, "org.gnome.Evolution");
    process(kHost + 1, std::to_string(kHost + 1) + "\t2", "pid:[2]");
    flatpakInfo(kHost + 1, "im.riot.Riot");
    EXPECT_EQ(sandboxes().fromSandboxPid(2), std::nullopt);

    // Two windows of one application's two instances: the application is known either way.
    flatpakInfo(kHost + 1, "org.gnome.Evolution");
    // With equal IDs there is an answer again, and it carries kHost, the lower of the two host
    // pids.
    EXPECT_EQ(sandboxes().fromSandboxPid(2), (SandboxProcesses::Process{kHost, "org.gnome.Evolution"}));
}

TEST_F(SandboxFixture, BrokenFilesAreNoAnswer) {
    // Both entries end in 2 and would match if they were accepted. The first is passed over for
    // its folder name, the second for the "x" in its chain.
    write(proc() / "notapid" / "status", "NSpid:\t5\t2\n");
    write(proc() / std::to_string(kHost) / "status", "NSpid:\tx\t2\n");
    process(kHost + 1, std::to_string(kHost + 1) + "\t3", "pid:[9]");
    write(runtime() / ".flatpak" / "1" / "bwrapinfo.json", "{not json");
    write(runtime() / ".flatpak" / "2" / "bwrapinfo.json", "{\"child-pid\": \"x\"}");
    EXPECT_EQ(sandboxes().fromSandboxPid(2), std::nullopt);
    // A process in a sandbox without any readable application ID is still found; only its ID is
    // empty.
    EXPECT_EQ(sandboxes().fromSandboxPid(3), (SandboxProcesses::Process{kHost + 1, ""}));
    EXPECT_EQ(SandboxProcesses("/nonexistent", "").fromSandboxPid(2), std::nullopt);
}

// The frontmost window of a Flatpak application becomes its source, named by the application ID.
TEST_F(SandboxFixture, WindowApplicationMapsThroughTheSandbox) {
    process(kHost, std::to_string(kHost) + "\t2", "pid:[1]");
    flatpakInfo(kHost, "org.gnome.Evolution");
    process(kHost + 1, std::to_string(kHost + 1) + "\t3", "pid:[2]");
    flatpakInfo(kHost + 1, "com.example.Unlisted");
    FakeAppRegistry apps;
    apps.add({"org.gnome.Evolution", "/x/org.gnome.Evolution.desktop", "Evolution", "evolution %U", "", "",
              false});
    // No X server answers to this display name, so the lookup below rests on the process files and
    // the registry.
    LinuxWorkspace workspace(apps, ":nonexistent", sandboxes());

    const std::int32_t inside = 2'100'000'000; // no host process has it
    // This process is written after the workspace got its reader, so the lookup has to notice
    // processes that appear later.
    process(kHost + 2, std::to_string(kHost + 2) + "\t" + std::to_string(inside), "pid:[3]");
    flatpakInfo(kHost + 2, "org.gnome.Evolution");
    const auto app = workspace.windowApplication(inside);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->bundleID, "org.gnome.Evolution");
    EXPECT_EQ(app->name, "Evolution");
    EXPECT_EQ(app->pid, inside); // the window's pid, to find the window again

    // The registry has no entry for this ID, so the ID has to serve as the display name too.
    process(kHost + 3, std::to_string(kHost + 3) + "\t" + std::to_string(inside + 1), "pid:[4]");
    flatpakInfo(kHost + 3, "com.example.Unlisted");
    const auto unlisted = workspace.windowApplication(inside + 1);
    ASSERT_TRUE(unlisted);
    EXPECT_EQ(unlisted->bundleID, "com.example.Unlisted");
    EXPECT_EQ(unlisted->name, "com.example.Unlisted");
    // No NSpid chain contains inside + 2, so there is no application to report.
    EXPECT_FALSE(workspace.windowApplication(inside + 2));
}

TEST(SnapDesktopID, FromTheCgroupOfASnapApplication) {
    // The snap and application names are joined by an underscore and the UUID is cut off, while a
    // hyphen of the name's own stays: "snap.vivaldi.vivaldi-stable-<uuid>.scope" gives
    // "vivaldi_vivaldi-stable". A scope without a UUID gives nothing, but a service needs none.
    const std::pair<const char*, const char*> rows[] = {
        {"/user.slice/user-1000.slice/user@1000.service/app.slice/"
         "snap.firefox.firefox-0b7d3f2c-1a2b-4c3d-8e9f-0123456789ab.scope",
         "firefox_firefox"},
        {"snap.vivaldi.vivaldi-stable-0b7d3f2c-1a2b-4c3d-8e9f-0123456789ab.scope", "vivaldi_vivaldi-stable"},
        {"snap.telegram-desktop.telegram-desktop.service", "telegram-desktop_telegram-desktop"},
        {"snap.firefox.firefox.scope", ""},
        {"snap.firefox-0b7d3f2c-1a2b-4c3d-8e9f-0123456789ab.scope", ""},
        {"app-gnome-firefox-1234.scope", ""},
        {"snapd.service", ""},
        {"", ""},
    };
    for (const auto& [group, id] : rows) EXPECT_EQ(snapDesktopID(group), id) << group;
}

} // namespace
} // namespace fw
