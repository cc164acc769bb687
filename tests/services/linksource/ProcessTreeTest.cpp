// Source detection against real processes: an "application" started from a desktop entry in
// a temporary XDG folder runs a shell, which runs an opener, which runs Forkwright's command.
#include "platform/linux/LinuxAppRegistry.h"
#include "platform/linux/LinuxWorkspace.h"
#include "services/linksource/LinkSourceDetector.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <thread>
#include <unistd.h>

namespace fw {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's lifetime and puts back what was there.
class ScopedEnv {
public:
    // Copies the old value before `setenv`, which may invalidate the pointer that `getenv`
    // returned.
    ScopedEnv(const char* name, const std::string& value)
        : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // A variable that was unset is removed again and not set to an empty string, since
        // programs can tell the two apart.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly after someone else had changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

void writeExecutable(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
    fs::permissions(path, fs::perms::owner_all);
}

// Tries 250 times, 20 ms apart, so for about five seconds, and returns 0 if no process ID turns
// up. A file that exists but is still empty fails the read and is tried again.
std::int32_t waitForPid(const fs::path& file) {
    for (int i = 0; i < 250; ++i) {
        std::ifstream in(file);
        std::int32_t pid = 0;
        if (in >> pid && pid > 0) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

class ProcessTreeTest : public testing::Test {
protected:
    void SetUp() override {
        // The process ID in the name keeps test processes that run at the same time apart.
        root = fs::temp_directory_path() / ("fw-tree-" + std::to_string(getpid()));
        fs::create_directories(root / "data/applications");
        // A copy of sleep under this name gives a long-lived process whose name is that of
        // Forkwright's command.
        fs::copy_file("/bin/sleep", root / "forkwright", fs::copy_options::overwrite_existing);
        // The opener starts the copy in the background to learn its process ID from `$!`, then
        // waits for it. Without the `wait` it would exit and the copy would lose its parent, which
        // would break the chain the test climbs.
        writeExecutable(root / "xdg-open", "#!/bin/sh\n\"" + (root / "forkwright").string() +
                                               "\" 60 &\necho $! > \"" + (root / "leaf.pid").string() +
                                               "\"\nwait\n");
        // Writes its own process ID first, then runs the opener through another shell, which puts
        // a shell and an opener between the application and the leaf.
        writeExecutable(root / "fwtest-app", "#!/bin/sh\necho $$ > \"" + (root / "app.pid").string() +
                                                 "\"\nsh -c '\"" + (root / "xdg-open").string() + "\" x'\n");
        std::ofstream(root / "data/applications/fwtest-app.desktop")
            << "[Desktop Entry]\nType=Application\nName=Test Editor\nExec=" << (root / "fwtest-app").string()
            << " %U\n";
    }

    void TearDown() override {
        // The application runs in its own session, as its process group's leader.
        if (appPid > 0) kill(-appPid, SIGTERM);
        // With an error code `remove_all` does not throw, so a failed cleanup does not turn into a
        // test failure.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path root;
    // Stays 0 until an application has started. TearDown must not signal in that case, because
    // `kill` with 0 would reach the test's own process group.
    std::int32_t appPid = 0;
};

TEST_F(ProcessTreeTest, SenderBelowShellAndOpenerMapsToTheApplication) {
    // Set before the registry is created, so that it finds the test's entry. The second variable
    // names a folder that does not exist, which keeps the machine's own applications out of the
    // result.
    ScopedEnv dataHome("XDG_DATA_HOME", (root / "data").string());
    ScopedEnv dataDirs("XDG_DATA_DIRS", (root / "none").string());
    LinuxAppRegistry apps;
    // No X server: no frontmost application to fall back to.
    LinuxWorkspace workspace(apps, ":4094");

    std::optional<std::string> error = "not finished";
    workspace.openApplication((root / "data/applications/fwtest-app.desktop").string(), {},
                              [&](WorkspaceError e) { error = std::move(e); });
    // Checked without running an event loop, so the completion has to arrive before
    // `openApplication` returns.
    ASSERT_EQ(error, std::nullopt);
    // Kept in the fixture, so TearDown ends the processes even when a later assertion stops the
    // test.
    appPid = waitForPid(root / "app.pid");
    const std::int32_t leaf = waitForPid(root / "leaf.pid");
    ASSERT_GT(appPid, 0);
    ASSERT_GT(leaf, 0);

    // The detector gets the test's own process ID as Forkwright's. The copied sleep has another
    // ID, so it counts as a process to climb past.
    const LinkSourceDetector detector(workspace, "app.forkwright.Forkwright", getpid());
    EXPECT_EQ(detector.current(leaf), (LinkSource{SourceApp{"fwtest-app", "Test Editor"}, appPid}));
    // The application itself as the sender.
    EXPECT_EQ(detector.current(appPid), (LinkSource{SourceApp{"fwtest-app", "Test Editor"}, appPid}));
    // Forkwright's own process never counts: the (absent) frontmost application instead.
    EXPECT_EQ(detector.current(getpid()), LinkSource{});
}

TEST_F(ProcessTreeTest, WithoutTheApplicationsEntryThereIsNoSource) {
    // The registry looks in a folder without entries, while the launch below uses the entry's full
    // path. The same processes therefore run, but none of them maps to a known application.
    ScopedEnv dataHome("XDG_DATA_HOME", (root / "elsewhere").string());
    ScopedEnv dataDirs("XDG_DATA_DIRS", (root / "none").string());
    LinuxAppRegistry apps;
    LinuxWorkspace workspace(apps, ":4094");
    std::optional<std::string> error = "not finished";
    workspace.openApplication((root / "data/applications/fwtest-app.desktop").string(), {},
                              [&](WorkspaceError e) { error = std::move(e); });
    ASSERT_EQ(error, std::nullopt);
    appPid = waitForPid(root / "app.pid");
    const std::int32_t leaf = waitForPid(root / "leaf.pid");
    ASSERT_GT(leaf, 0);
    const LinkSourceDetector detector(workspace, "app.forkwright.Forkwright", getpid());
    // The climb finds no application and there is no X server to give a frontmost one, so the
    // result is empty.
    EXPECT_EQ(detector.current(leaf), LinkSource{});
}

} // namespace
} // namespace fw
