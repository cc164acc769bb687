/*
 * Checks the output of "forkwright browsers --json" against profiles made by real Chromium and
 * Firefox programs. Each test skips when its browser is absent, has the profiles created in the
 * shared home, confirms that setup worked, then runs a scan and compares the JSON entries. Setup
 * problems are gathered as text in static strings, because the creating functions run once while
 * every test that depends on them must fail. The last test copies Chromium's files into a second
 * home, where it can spoil them.
 */
#include "RealBrowserHome.h"

#include <QStandardPaths>

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <sstream>
#include <unistd.h>
#include <utility>

namespace fw {
namespace {

namespace fs = std::filesystem;
using test::ProcessResult;
using test::RealBrowserHome;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

constexpr int kBrowserTimeoutMs = 120000;

// A missing file reads as an empty string, which the callers' JSON parsing or searches then turn
// into a failure.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of its statement, so the content is in the file before a
// browser starts.
void writeFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Keeps the last 2000 bytes of the error output: 5000 bytes are cut from offset 3000. The size
// test prevents the unsigned subtraction from wrapping on shorter output.
std::string describe(const ProcessResult& result) {
    return "exit " + std::to_string(result.exitCode) + (result.finished ? "" : " (timed out)") + "\n" +
           result.err.substr(result.err.size() > 2000 ? result.err.size() - 2000 : 0);
}

// Profiles Chromium is asked to create, with the names given in their settings.
const std::map<std::string, std::string> kChromiumNames = {
    {"Default", "Persönlich"},
    {"Profile 1", "Arbeit <ü> ☕"},
    {"Profile 2", "Zweites Profil"},
};
// Firefox cannot take names with spaces on its command line.
const std::vector<std::string> kFirefoxNames = {"Arbeit-ü", "Zweit"};

// Keeps the scan's order, which the tests rely on when they index entries. A missing key makes at
// throw, which fails the test.
std::vector<nlohmann::json> entriesOf(const nlohmann::json& scan, const std::string& bundleID) {
    std::vector<nlohmann::json> result;
    for (const nlohmann::json& entry : scan.at("entries"))
        if (entry.at("bundleID") == bundleID) result.push_back(entry);
    return result;
}

std::vector<std::string> idsOf(const std::vector<nlohmann::json>& entries) {
    std::vector<std::string> result;
    for (const nlohmann::json& entry : entries) result.push_back(entry.at("id").get<std::string>());
    return result;
}

// One home shared by all tests: the browsers take seconds per start.
class RealBrowsers : public ::testing::Test {
protected:
    static inline std::unique_ptr<RealBrowserHome> home;
    static inline QString chromium;
    static inline QString firefox;
    static inline std::string chromiumSetup; // what went wrong while the browser made its profiles
    static inline std::string firefoxSetup;
    // Path of the installed desktop entry, which scanned entries must report as their appPath.
    static inline std::string chromiumEntry;

    // Passed to Chromium as its user data folder, and also where the scan has to find it from HOME
    // alone.
    static std::string chromiumDir() { return home->home() + "/.config/chromium"; }
    // No option hands this folder to Firefox; it follows from HOME in an environment without
    // XDG_CONFIG_HOME.
    static std::string firefoxDir() { return home->home() + "/.config/mozilla/firefox"; }

    static void SetUpTestSuite() {
        home = std::make_unique<RealBrowserHome>();
        // findExecutable searches the test's own PATH and returns an empty string when nothing is
        // found, which is what the tests skip on.
        chromium = QStandardPaths::findExecutable("chromium");
        firefox = QStandardPaths::findExecutable("firefox-esr");
    }
    // Destroying the home also removes its temporary folder.
    static void TearDownTestSuite() { home.reset(); }

    // Each browser makes its profiles once, for the first test that needs them (CTest runs
    // every test in a process of its own).
    static void createChromiumProfiles() {
        static bool done = false;
        // exchange returns the old value, so only the first call goes on. The flag is set before
        // the work, so a failed setup is not retried; its text remains and fails each test that
        // asserts it is empty.
        if (std::exchange(done, true)) return;
        chromiumEntry = home->installDesktopEntry("chromium", "chromium");
        for (const auto& [folder, name] : kChromiumNames) {
            // Written before the profile's first start, so that Chromium takes the name from here
            // into its own Local State.
            writeFile(chromiumDir() + "/" + folder + "/Preferences",
                      nlohmann::json{{"profile", {{"name", name}}}}.dump());
            // Dumping a blank page gives the headless browser something to finish, so it exits by
            // itself.
            QStringList args = {"--headless", "--user-data-dir=" + QString::fromStdString(chromiumDir()),
                                "--profile-directory=" + QString::fromStdString(folder), "--dump-dom",
                                "about:blank"};
            // Chromium refuses to start as root while its sandbox is on.
            if (::geteuid() == 0) args.prepend("--no-sandbox");
            const ProcessResult run =
                test::runProcess(chromium, args, home->environment(), kBrowserTimeoutMs);
            // Failures add up over the profiles; an empty string means that every run succeeded.
            if (!run.finished || run.exitCode != 0)
                chromiumSetup += "chromium " + folder + ": " + describe(run);
        }
    }

    static void createFirefoxProfiles() {
        static bool done = false;
        if (std::exchange(done, true)) return;
        home->installDesktopEntry("firefox-esr", "firefox-esr");
        for (const std::string& name : kFirefoxNames) {
            // With this option Firefox registers the profile and exits without opening a window.
            const ProcessResult run =
                test::runProcess(firefox, {"--headless", "-CreateProfile", QString::fromStdString(name)},
                                 home->environment(), kBrowserTimeoutMs);
            if (!run.finished || run.exitCode != 0)
                firefoxSetup += "-CreateProfile " + name + ": " + describe(run);
        }
        // The first start makes the install's own profile and records it in an Install section.
        const ProcessResult run = test::runProcess(
            firefox,
            {"--headless", "--screenshot", QString::fromStdString(home->root() + "/shot.png"), "about:blank"},
            home->environment(), kBrowserTimeoutMs);
        if (!run.finished || run.exitCode != 0) firefoxSetup += "headless start: " + describe(run);
    }

    // The prefix goes before the subcommand, so another program can launch forkwright: setpriv
    // with its options, then forkwright, then "browsers --json".
    static nlohmann::json scan(const QProcessEnvironment& env,
                               const QString& program = test::forkwrightProgram(),
                               const QStringList& prefix = {}) {
        const ProcessResult run =
            test::runProcess(program, prefix + QStringList{"browsers", "--json"}, env, 60000);
        // EXPECT is needed because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(run.finished && run.exitCode == 0) << describe(run);
        // Parsing without exceptions yields a discarded value for bad output, so callers check
        // is_discarded before reading.
        return nlohmann::json::parse(run.out, nullptr, false);
    }
};

// Follows each name through three places: the Preferences written at setup, Chromium's Local State
// and the scan. The names include an umlaut, angle brackets and an emoji, so a mistake in encoding
// or escaping shows up as a mismatch.
TEST_F(RealBrowsers, ChromiumProfilesCarryTheNamesChromiumStored) {
    if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed";
    createChromiumProfiles();
    ASSERT_EQ(chromiumSetup, "");

    const nlohmann::json localState = nlohmann::json::parse(readFile(chromiumDir() + "/Local State"));
    const nlohmann::json& cache = localState.at("profile").at("info_cache");
    // Confirms the premise first: if Chromium had not stored the names, a later mismatch would
    // wrongly point at the scan.
    for (const auto& [folder, name] : kChromiumNames) ASSERT_EQ(cache.at(folder).at("name"), name) << folder;

    const nlohmann::json result = scan(home->environment());
    ASSERT_FALSE(result.is_discarded());
    EXPECT_EQ(result.at("blocked"), nlohmann::json::array());
    const std::vector<nlohmann::json> entries = entriesOf(result, "chromium");
    // ElementsAre checks the order too, so indexes 0 to 2 below are the profiles and 3 is the
    // private entry.
    ASSERT_THAT(idsOf(entries), ElementsAre("chromium#Default", "chromium#Profile 1", "chromium#Profile 2",
                                            "chromium#private"));
    for (std::size_t i = 0; i < 3; ++i) {
        // Removing the nine characters of "chromium#" from "chromium#Profile 1" leaves the folder
        // "Profile 1".
        const std::string folder =
            entries[i].at("id").get<std::string>().substr(std::string("chromium#").size());
        EXPECT_EQ(entries[i].at("profileName"), cache.at(folder).at("name"));
        EXPECT_EQ(entries[i].at("style").at("label"), cache.at(folder).at("name"));
        // The parentheses keep the commas inside the braces from splitting the macro's arguments.
        EXPECT_EQ(entries[i].at("launchMode"), (nlohmann::json{{"chromiumProfile", {{"directory", folder}}}}))
            << entries[i].dump();
        EXPECT_EQ(entries[i].at("appPath"), chromiumEntry);
        EXPECT_EQ(entries[i].at("isVisible"), true);
    }
    // The private entry is listed but starts hidden.
    EXPECT_EQ(entries[3].at("isVisible"), false);
}

// Expects the install's own profile first, then the two created by name, then the private entry.
TEST_F(RealBrowsers, FirefoxProfilesFollowTheInstallSection) {
    if (firefox.isEmpty()) GTEST_SKIP() << "firefox-esr is not installed";
    createFirefoxProfiles();
    ASSERT_EQ(firefoxSetup, "");
    const std::string ini = readFile(firefoxDir() + "/profiles.ini");
    // Without an Install section there is no default profile to follow, so the test stops and
    // prints the file.
    ASSERT_NE(ini.find("[Install"), std::string::npos) << ini;
    // The newline in the search text makes the whole name match, not just its beginning.
    for (const std::string& name : kFirefoxNames)
        ASSERT_NE(ini.find("Name=" + name + "\n"), std::string::npos);

    const nlohmann::json result = scan(home->environment());
    ASSERT_FALSE(result.is_discarded());
    const std::vector<nlohmann::json> entries = entriesOf(result, "firefox-esr");
    const std::vector<std::string> ids = idsOf(entries);
    // One install default, two created profiles and one private entry. This has to be an ASSERT,
    // since the lines below index up to 3.
    ASSERT_EQ(ids.size(), 4u) << result.dump(2);
    // Debian's own profile is the install's default: first, shown, labelled with the browser's name.
    EXPECT_EQ(ids[0], "firefox-esr#default-esr");
    EXPECT_EQ(entries[0].at("style").at("label"), "Firefox");
    EXPECT_EQ(entries[0].at("isVisible"), true);
    // The range excludes its end, so it covers indexes 1 and 2; their order is left open.
    EXPECT_THAT(std::vector<std::string>(ids.begin() + 1, ids.begin() + 3),
                UnorderedElementsAre("firefox-esr#Arbeit-ü", "firefox-esr#Zweit"));
    for (std::size_t i = 1; i < 3; ++i) {
        // Unlike the default entry, a created profile is labelled with its own name.
        EXPECT_EQ(entries[i].at("style").at("label"), entries[i].at("profileName"));
        EXPECT_EQ(entries[i].at("launchMode"),
                  (nlohmann::json{{"firefoxProfile", {{"name", entries[i].at("profileName")}}}}));
    }
    EXPECT_EQ(ids[3], "firefox-esr#private");
}

// Permission bits refuse root nothing, so the refused read runs as an unprivileged user.
TEST_F(RealBrowsers, UnreadableChromiumListIsBlockedAndGuessedFromFolders) {
    if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed";
    createChromiumProfiles();
    ASSERT_EQ(chromiumSetup, "");

    // A second home, because taking away the permissions in the shared one would break other tests
    // that use it.
    RealBrowserHome other;
    other.installDesktopEntry("chromium", "chromium");
    const std::string otherDir = other.home() + "/.config/chromium";
    // Copies what Chromium really wrote, so the list is valid and only its permissions stand in
    // the way.
    writeFile(otherDir + "/Local State", readFile(chromiumDir() + "/Local State"));
    for (const auto& [folder, name] : kChromiumNames)
        writeFile(otherDir + "/" + folder + "/Preferences",
                  readFile(chromiumDir() + "/" + folder + "/Preferences"));
    // With no bits set even the file's owner is refused, which still holds after the change of
    // owner below.
    fs::permissions(otherDir + "/Local State", fs::perms::none);

    QString program = test::forkwrightProgram();
    QStringList prefix;
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        // lchown changes a symbolic link itself, not the file it points to.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(other.home()))
            ASSERT_EQ(::lchown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        // The recursive iterator does not visit its starting folder, so that one is handed over
        // separately.
        ASSERT_EQ(::chown(other.home().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        // The forkwright path has to go into the prefix before program is replaced by setpriv on
        // the next line.
        prefix = {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", program};
        program = "setpriv";
    }

    const nlohmann::json result = scan(other.environment(), program, prefix);
    ASSERT_FALSE(result.is_discarded());
    // The browser is reported once, by its desktop entry in the second home, not by the file that
    // could not be read.
    EXPECT_EQ(result.at("blocked"),
              (nlohmann::json::array({{{"bundleID", "chromium"},
                                       {"path", other.dataHome() + "/applications/chromium.desktop"},
                                       {"name", "chromium"}}})));
    const std::vector<nlohmann::json> entries = entriesOf(result, "chromium");
    // The same four ids as with a readable list, so rules or settings that refer to an id would
    // still match.
    ASSERT_THAT(idsOf(entries), ElementsAre("chromium#Default", "chromium#Profile 1", "chromium#Profile 2",
                                            "chromium#private"));
    // The folder names stand in for the names until they are imported.
    EXPECT_EQ(entries[1].at("profileName"), "Profile 1");
    // Index 2 is the folder "Profile 2". Its stored name, "Zweites Profil", has no 2 in it, so the
    // avatar must come from the folder name.
    EXPECT_EQ(entries[2].at("style").at("avatar"), "2");
}

} // namespace
} // namespace fw
