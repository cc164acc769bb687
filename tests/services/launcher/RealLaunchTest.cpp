// Launches through the Linux workspace: a desktop entry whose program records the argv it
// receives, so the test sees exactly what a browser would.
#include "LaunchEntries.h"
#include "platform/fake/FakeAppRegistry.h"
#include "platform/linux/LinuxWorkspace.h"
#include "services/launcher/Launcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fw {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, which lets a caller poll for content
// without checking for the file first. Binary mode and the stream copy keep NUL bytes.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is closed at the end of the statement, so the content is on disk before the
// caller changes permissions or launches anything.
void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Gives each test its own folder with a recorder script, desktop entries that start it, and a
// launcher on the real Linux workspace. `open` waits for the launcher's completion and `recorded`
// waits for the program itself; the two are separate events.
class RealLaunchTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = dir.path().toStdString();
        // The recorder writes its arguments NUL-separated and its session ID; renaming the
        // arguments' file last makes both appear complete.
        write(root / "record", "#!/bin/sh\n"
                               "out='" +
                                   (root / "argv").string() +
                                   "'\n"
                                   "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$out.tmp\"\n"
                                   "set -- $(cat /proc/$$/stat | sed 's/^.*) //')\n"
                                   "echo \"$4\" > '" +
                                   (root / "sid").string() +
                                   "'\n"
                                   "mv \"$out.tmp\" \"$out\"\n");
        // The script must be executable to be launched. It saves its arguments before `set --`
        // replaces them with the stat fields. The greedy sed removes everything through the last
        // ") ", so a program name with spaces cannot shift the fields; what is left starts with
        // state, parent, process group and session, which makes `$4` the session ID.
        fs::permissions(root / "record", fs::perms::owner_all);
    }

    // Returns the full path, which serves as the entry's application path. Reusing a name
    // overwrites the earlier file, so a test that needs several entries at once gives each its own
    // name.
    std::string entryFile(const std::string& exec, const std::string& name = "rec.desktop") {
        write(root / name, "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + exec + "\n");
        return (root / name).string();
    }

    // The argv the recorder received, or none when it did not run within a few seconds.
    std::optional<std::vector<std::string>> recorded() {
        QElapsedTimer timer;
        timer.start();
        while (!fs::exists(root / "argv") && timer.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Tells a timeout from a program that ran without arguments: the first gives none, the
        // second an empty list.
        if (!fs::exists(root / "argv")) return std::nullopt;
        const std::string raw = readAll(root / "argv");
        std::vector<std::string> args;
        std::size_t start = 0;
        // Each argument ends with a NUL, so "a\0\0b\0" splits into "a", an empty string and "b".
        // Empty arguments are kept, and nothing is added after the last NUL.
        for (std::size_t end; (end = raw.find('\0', start)) != std::string::npos; start = end + 1)
            args.push_back(raw.substr(start, end - start));
        return args;
    }

    // Runs `open` and waits for its completion.
    std::optional<std::string> open(const std::string& url, const Entry& entry, bool newWindow) {
        // Returned as it stands when the completion does not come in time, so a timeout can be
        // mistaken neither for success nor for a reported failure.
        std::optional<std::string> error = "not finished";
        bool done = false;
        launcher.open(url, entry, newWindow, [&](std::optional<std::string> e) {
            error = std::move(e);
            done = true;
        });
        QElapsedTimer timer;
        timer.start();
        while (!done && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return error;
    }

    static Entry entry(const std::string& path, LaunchMode mode,
                       BrowserFamily family = BrowserFamily::chromium) {
        return test::launchEntry(path, std::move(mode), family);
    }

    // Deleted with its contents together with the fixture, so each test starts without an argv
    // file. Since `recorded` waits just for that file to exist, a second launch within one test
    // would read the first one's arguments.
    QTemporaryDir dir;
    fs::path root;
    // The workspace is built on this registry and the launcher on the workspace, so the three must
    // stay in this order.
    FakeAppRegistry apps;
    // No X server: launches carry no startup ID.
    LinuxWorkspace workspace{apps, ":4093"};
    Launcher launcher{workspace};
};

TEST_F(RealLaunchTest, ProgramGetsExactlyThePlansArgumentsForHostileValues) {
    // Each piece of shell syntax would leave its own trace if a shell evaluated the value:
    // `$(...)` creates pwned1, the backticks pwned2 and the semicolon pwned3.
    const std::string profile = "Work \"A\" 'b' $(touch " + (root / "pwned1").string() + ") `touch " +
                                (root / "pwned2").string() + "`; touch " + (root / "pwned3").string();
    // Holds percent sequences such as %20 and %27, which must not be taken for Exec field codes,
    // besides quotes and shell syntax.
    const std::string url = "https://x.test/p?q='a'&b=\"c\"%20%27%22;$(id)#`x`";
    const std::string path = entryFile("\"" + (root / "record").string() + "\" --first %U");
    const Entry e = entry(path, LaunchMode::chromiumProfile(profile));

    EXPECT_EQ(open(url, e, true), std::nullopt);
    const auto argv = recorded();
    ASSERT_TRUE(argv);
    // `--first` comes from the Exec line, while the plan's `arguments` hold just what the launcher
    // adds after it.
    std::vector<std::string> expected = {"--first"};
    for (const std::string& a : launcher.plan(e, url, true).arguments) expected.push_back(a);
    EXPECT_EQ(*argv, expected);
    // Compared with the literal value as well, since the plan and the launch could agree on the
    // same wrongly changed profile. Index 0 is `--first`.
    EXPECT_EQ(argv->at(1), "--profile-directory=" + profile);
    EXPECT_FALSE(fs::exists(root / "pwned1") || fs::exists(root / "pwned2") || fs::exists(root / "pwned3"));
}

TEST_F(RealLaunchTest, FirefoxProfileAndFlatpakPrefix) {
    // A Flatpak Exec line: its prefix is kept, its file-forwarding markers and codes dropped.
    const std::string path =
        entryFile((root / "record").string() +
                  " run --branch=stable --arch=x86_64 --command=firefox org.mozilla.firefox @@u %U @@");
    EXPECT_EQ(open("https://a.test/",
                   entry(path, LaunchMode::firefoxProfile("My ;Profile"), BrowserFamily::firefox), false),
              std::nullopt);
    // The recorder takes the place of the flatpak program, so its first argument is `run`. The
    // profile name follows `-P` as an argument of its own, with its space and semicolon intact.
    EXPECT_EQ(recorded(),
              (std::vector<std::string>{"run", "--branch=stable", "--arch=x86_64", "--command=firefox",
                                        "org.mozilla.firefox", "-P", "My ;Profile", "https://a.test/"}));
}

TEST_F(RealLaunchTest, ProgramRunsInItsOwnSession) {
    const std::string path = entryFile((root / "record").string() + " %U");
    EXPECT_EQ(open("https://a.test/", entry(path, LaunchMode::flag("--incognito")), false), std::nullopt);
    ASSERT_TRUE(recorded());
    QElapsedTimer timer;
    timer.start();
    while (readAll(root / "sid").empty() && timer.elapsed() < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The recorder writes this file before it moves the argv file into place, so the ID belongs to
    // the run that `recorded` has just seen.
    const std::string sid = readAll(root / "sid");
    ASSERT_FALSE(sid.empty());
    // `getsid(0)` is the test's own session. Equal numbers would mean that the launched program
    // still shares it.
    EXPECT_NE(std::stol(sid), static_cast<long>(getsid(0)));
}

TEST_F(RealLaunchTest, PlainOpenGoesThroughTheDesktopEntry) {
    const std::string path = entryFile((root / "record").string() + " --via-entry %u");
    const std::string url = "https://x.test/?a='b'&c=%22d%22";
    EXPECT_EQ(open(url, entry(path, LaunchMode::plain()), false), std::nullopt);
    // The link takes the place of `%u` as one argument, with its quotes and %22 unchanged, after
    // the entry's own argument.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"--via-entry", url}));
}

TEST_F(RealLaunchTest, FailuresAreReported) {
    struct Row {
        const char* name;
        std::string path;
        LaunchMode mode;
    };
    // This entry is well formed and fails only because its program does not exist.
    const std::string missingProgram = entryFile("/nonexistent/browser %U", "missing.desktop");
    const std::string noExec = entryFile("", "noexec.desktop");
    // The quote is never closed, so the line cannot be split into a program and its arguments.
    const std::string openQuote = entryFile("\"/bin/true %U", "quote.desktop");
    // A flag makes the launcher start the program with arguments, while a plain mode hands the
    // link to the desktop entry. The missing file and the missing program are tried both ways
    // because each way has to report them.
    for (const Row& row : {Row{"gone/arguments", (root / "gone.desktop").string(), LaunchMode::flag("-x")},
                           Row{"gone/plain", (root / "gone.desktop").string(), LaunchMode::plain()},
                           Row{"missing program/arguments", missingProgram, LaunchMode::flag("-x")},
                           Row{"missing program/plain", missingProgram, LaunchMode::plain()},
                           Row{"empty Exec", noExec, LaunchMode::flag("-x")},
                           Row{"open quote", openQuote, LaunchMode::flag("-x")}}) {
        SCOPED_TRACE(row.name);
        const auto error = open("https://a.test/", entry(row.path, row.mode), false);
        ASSERT_TRUE(error);
        // The text for a timeout is also an error value, so the check above would pass without
        // this one.
        EXPECT_NE(*error, "not finished");
    }
}

} // namespace
} // namespace fw
