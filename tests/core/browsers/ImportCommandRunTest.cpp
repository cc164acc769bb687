// Runs the Linux import commands through /bin/sh against a temporary home folder.
#include "core/browsers/BrowserCatalog.h"
#include "core/browsers/ProfileImport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace fw {
namespace {

namespace fs = std::filesystem;
namespace PI = ProfileImport;

// Sets an environment variable (or unsets it for none) and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, const std::optional<std::string>& value)
        : name_(name) {
        // The old value is copied before the change, because the pointer from getenv() may not
        // survive a later setenv().
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that was unset before is unset again, not left as an empty string, which programs
    // may treat differently.
    ~EnvVar() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the old value a second time, possibly after someone else had changed
    // it.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

class ImportCommandRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        home_ = fs::temp_directory_path() / ("fw-import-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run could still be here.
        fs::remove_all(home_);
        fs::create_directories(home_);
    }
    void TearDown() override { fs::remove_all(home_); }

    void write(const std::string& relative, const std::string& text) {
        fs::create_directories((home_ / relative).parent_path());
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a command reads it.
        std::ofstream(home_ / relative, std::ios::binary) << text;
    }

    // Standard output of `command` run by the shell with HOME set to the temporary folder.
    std::string run(const std::string& command, const std::optional<std::string>& configHome = std::nullopt) {
        // Both variables must be set before popen(), as the shell inherits the environment when it
        // starts. With no configHome the variable is unset, so the setting of the person running
        // the tests can't leak in.
        const EnvVar home("HOME", home_.string());
        const EnvVar config("XDG_CONFIG_HOME", configHome);
        FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
        // Returned as text so that the caller's comparison fails and shows the reason.
        if (!pipe) return "<popen failed>";
        std::string output;
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        ::pclose(pipe);
        return output;
    }

    // The identifier is used twice: to find the row, and to let the command choose that install's
    // folder. It must be a known one, since the row is dereferenced.
    static std::string linuxCommand(const char* installID) {
        const BrowserCatalog::Known* row = BrowserCatalog::known(installID);
        return PI::command(*row, installID, PI::HostOS::linuxDesktop).value();
    }

    fs::path home_;
};

TEST_F(ImportCommandRun, ChromiumCommandPrintsFolderAndNameLines) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    write(".config/chromium/Local State", R"({"profile": {"info_cache": {
        "Default": {"name": "Person 1"},
        "Profile 1": {"name": "Work \"quoted\" it's"},
        "Profile 2": {"name": "\u00c9t\u00e9 \u6771\u4eac \u003Cb\u003E $HOME `x`"},
        "Profile 3": {"avatar": 1}
    }}})");
    const std::string output = run(linuxCommand("chromium"));
    EXPECT_EQ(output, "Default | Person 1\n"
                      "Profile 1 | Work \"quoted\" it's\n"
                      "Profile 2 | \u00c9t\u00e9 \u6771\u4eac <b> $HOME `x`\n"
                      "Profile 3 | Profile 3\n");
    // The printed lines have to survive the parser as well, since its input is this output.
    // "Profile 3" has no name in the file and falls back to its folder.
    const auto parsed = PI::parse(output, BrowserFamily::chromium);
    EXPECT_EQ(parsed.names(),
              (std::vector<std::string>{"Person 1", "Work \"quoted\" it's",
                                        "\u00c9t\u00e9 \u6771\u4eac <b> $HOME `x`", "Profile 3"}));
    EXPECT_TRUE(parsed.skipped.empty());

    // The browser follows XDG_CONFIG_HOME, and so does the command.
    write("cfg/chromium/Local State", R"({"profile": {"info_cache": {"Profile 7": {"name": "Elsewhere"}}}})");
    // The first file still exists in ~/.config, so seeing only "Profile 7" proves that it wasn't
    // read.
    EXPECT_EQ(run(linuxCommand("chromium"), (home_ / "cfg").string()), "Profile 7 | Elsewhere\n");
}

// Failure is reported on standard output, where the user will see and perhaps paste it.
TEST_F(ImportCommandRun, ChromiumCommandExplainsAnUnreadableList) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const std::string sentence = "Couldn't read this. Check that the browser has run once for this user and "
                                 "that its profile folder is "
                                 "readable. Try another option in Forkwright.\n";
    EXPECT_EQ(run(linuxCommand("google-chrome")), sentence); // no file
    // A file that isn't valid JSON gives the same sentence as a missing one.
    write(".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser/Local State", "{not json");
    EXPECT_EQ(run(linuxCommand("com.brave.Browser")), sentence);
    const auto parsed = PI::parse(sentence, BrowserFamily::chromium);
    EXPECT_TRUE(parsed.chromium.empty());
    // The sentence is a single line, so the parser counts one skipped line and no profile.
    EXPECT_EQ(parsed.skipped.size(), 1u);
}

TEST_F(ImportCommandRun, FirefoxCommandReadsTheFolderTheBrowserUses) {
    const std::string ini = "[Install4F96D1932A9F858E]\nDefault=Profiles/b\n\n"
                            "[Profile0]\nName=default-esr\nPath=Profiles/a\n\n"
                            "[Profile1]\nName=Two Words \"q\" it's \u00e9\u00e8\nPath=Profiles/b\n";
    // At this point only the XDG folder exists, so the command has to move on to its second
    // candidate.
    write(".config/mozilla/firefox/profiles.ini", ini);
    const std::string command = linuxCommand("firefox-esr");
    const std::string output = run(command);
    EXPECT_EQ(output, "default-esr\nTwo Words \"q\" it's \u00e9\u00e8\n");
    // Only names are printed, so the Default=Profiles/b setting doesn't reach the parser, which
    // marks "default-esr" as the default.
    EXPECT_EQ(
        PI::parse(output, BrowserFamily::firefox).firefox,
        (std::vector<FirefoxProfile>{{"default-esr", true}, {"Two Words \"q\" it's \u00e9\u00e8", false}}));

    // An existing ~/.mozilla/firefox wins over the XDG folder.
    write(".mozilla/firefox/profiles.ini", "[Profile0]\nName=legacy\n");
    EXPECT_EQ(run(command), "legacy\n");

    // Sandboxed installs read their own folder; a missing list prints nothing on standard output.
    write("snap/firefox/common/.mozilla/firefox/profiles.ini", "[Profile0]\r\nName=snap one\r\n");
    // The carriage return of a file with Windows line ends is passed through unchanged.
    EXPECT_EQ(run(linuxCommand("firefox_firefox")), "snap one\r\n");
    EXPECT_EQ(run(linuxCommand("org.mozilla.firefox")), "");
}

} // namespace
} // namespace fw
