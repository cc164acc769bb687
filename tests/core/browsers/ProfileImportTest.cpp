/*
 * Checks the import of profile names that a user copies out of a browser or a terminal.
 * ProfileImport offers a page to look at or a shell command to run, parse turns the pasted text
 * into profiles plus the lines it could not use, and apply works those profiles into the existing
 * entries of one installed browser. lines produces the same kind of text from the content of a
 * profile list file, so both routes can end in parse. The browser's family decides the command and
 * the way lines are read.
 */
#include "core/browsers/ProfileImport.h"

#include "EntryFixtures.h"
#include "core/browsers/CatalogEntries.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

namespace BC = BrowserCatalog;
namespace PI = ProfileImport;
using testing::app;
using testing::byID;
using testing::ids;
using S = std::vector<std::string>;

// The result of the lookup is dereferenced without a check, so the ID must be in the catalog.
const BC::Known& row(const char* id) { return *BC::known(id); }

TEST(ProfileImport, ManualSourcePages) {
    const struct {
        const char* id;
        const char* page;
    } cases[] = {
        {"app.zen-browser.zen", "about:profiles"},
        {"firefox-esr", "about:profiles"},
        {"com.google.Chrome.canary", "chrome://version"},
        {"brave-browser", "brave://version"},
        {"microsoft-edge", "edge://version"},
        {"com.vivaldi.Vivaldi", "vivaldi://version"},
        {"chromium", "chrome://version"},
    };
    for (const auto& c : cases) EXPECT_EQ(PI::manualSource(row(c.id)), c.page) << c.id;
}

TEST(ProfileImport, MacCommands) {
    const auto mac = PI::HostOS::macOS;
    EXPECT_EQ(
        PI::command(row("com.brave.Browser"), {}, mac),
        R"js(osascript -l JavaScript -e 'ObjC.import("Foundation");const s=$.NSString.stringWithContentsOfFileEncodingError($.NSHomeDirectory().js+"/Library/Application Support/BraveSoftware/Brave-Browser/Local State",4,null).js;if(!s)"Couldn\u0027t read this, so Terminal may need Full Disk Access. Try another option in Forkwright.";else{const p=JSON.parse(s).profile.info_cache;Object.keys(p).map(d=>d+" | "+p[d].name).join("\n")}')js");
    EXPECT_EQ(PI::command(row("app.zen-browser.zen"), {}, mac),
              R"(sed -n 's/^Name=//p' "$HOME/Library/Application Support/zen/profiles.ini")");
    // These browsers offer no command on either system, and the caller gets an empty optional
    // rather than an empty string.
    for (const char* id : {"com.apple.Safari", "com.operasoftware.Opera", "com.kagi.kagimacOS"}) {
        EXPECT_EQ(PI::command(row(id), {}, mac), std::nullopt) << id;
        EXPECT_EQ(PI::command(row(id), {}, PI::HostOS::linuxDesktop), std::nullopt) << id;
    }
}

TEST(ProfileImport, LinuxCommandsReadTheInstallsFolder) {
    const auto onLinux = PI::HostOS::linuxDesktop;
    // The second argument is the ID of the actual install and picks the folder. A Flatpak ID leads
    // to the private home below .var/app, and an empty one to the ordinary folder in the home
    // directory, as the next check shows.
    EXPECT_EQ(PI::command(row("zen"), "app.zen_browser.zen", onLinux),
              R"(sed -n 's/^Name=//p' "$HOME/.var/app/app.zen_browser.zen/.zen/profiles.ini")");
    EXPECT_EQ(PI::command(row("zen"), {}, onLinux), R"(sed -n 's/^Name=//p' "$HOME/.zen/profiles.ini")");
    // Firefox may keep its data in either of two places, so the shell itself tests the older
    // folder and falls back to the configuration folder when that is missing.
    EXPECT_EQ(
        PI::command(row("firefox"), "firefox-esr", onLinux),
        R"(d="$HOME/.mozilla/firefox"; [ -d "$d" ] || d="${XDG_CONFIG_HOME:-$HOME/.config}/mozilla/firefox"; )"
        R"(sed -n 's/^Name=//p' "$d/profiles.ini")");
    const auto chromium = PI::command(row("chromium"), "org.chromium.Chromium", onLinux);
    ASSERT_TRUE(chromium);
    EXPECT_TRUE(chromium->starts_with("python3 -c 'import json,sys;")) << *chromium;
    // The path stands outside the single-quoted script and in double quotes, so the shell expands
    // $HOME and a space as in "Local State" does no harm.
    EXPECT_TRUE(
        chromium->ends_with(R"(' "$HOME/.var/app/org.chromium.Chromium/config/chromium/Local State")"))
        << *chromium;
    // An install ID that is not known falls back to the native folder instead of giving no
    // command.
    const auto brave = PI::command(row("brave-browser"), "no-such-install", onLinux);
    ASSERT_TRUE(brave);
    EXPECT_TRUE(
        brave->ends_with(R"(' "${XDG_CONFIG_HOME:-$HOME/.config}/BraveSoftware/Brave-Browser/Local State")"))
        << *brave;
}

TEST(ProfileImport, ParsesChromiumLines) {
    // Each pasted line shows one rule. Only " | " with its spaces parts folder from name, and the
    // first one counts, so "Guest Profile | a | b" is named "a | b". A full path is cut down to
    // its last folder, with or without a closing slash. A line without a name uses the folder as
    // the name.
    const auto parsed = PI::parse("Default | Person 1\n"
                                  "  Profile 1 | Work  \r\n"
                                  "Profile 1 | Other\n"
                                  "\t \n"
                                  "Profile 2\n"
                                  "Profile 3|Work\n"
                                  "/home/u/.config/chromium/Profile 4 | Path\n"
                                  "/home/u/.config/chromium/Profile 5/\n"
                                  "Couldn\\u0027t read this, so Terminal may need Full Disk Access.\n"
                                  "Couldn't read this, so Terminal may need Full Disk Access.\n"
                                  "Guest Profile | a | b \n"
                                  ".hidden | x\n"
                                  "_under.score-1\n",
                                  BrowserFamily::chromium);
    EXPECT_EQ(parsed.chromium, (std::vector<ChromiumProfile>{{"Default", "Person 1"},
                                                             {"Profile 1", "Work"},
                                                             {"Profile 2", "Profile 2"},
                                                             {"Profile 4", "Path"},
                                                             {"Profile 5", "Profile 5"},
                                                             {"Guest Profile", "a | b"},
                                                             {"_under.score-1", "_under.score-1"}}));
    // Blank lines vanish silently, while other unusable lines are reported in their order. A
    // folder named twice keeps its first name, so "Profile 1 | Other" ends up here. A folder may
    // start with an underscore but not with a dot.
    EXPECT_EQ(parsed.skipped,
              (S{"Profile 1 | Other", "Profile 3|Work",
                 "Couldn\\u0027t read this, so Terminal may need Full Disk Access.",
                 "Couldn't read this, so Terminal may need Full Disk Access.", ".hidden | x"}));
    EXPECT_TRUE(parsed.firefox.empty());
    EXPECT_EQ(parsed.names(),
              (S{"Person 1", "Work", "Profile 2", "Path", "Profile 5", "a | b", "_under.score-1"}));
}

TEST(ProfileImport, ParsesFirefoxLines) {
    // In this family a line is just a profile name and anything after " | " is cut off. Error
    // messages from sed or the shell can be pasted along with the names and must not become
    // profiles.
    const auto parsed = PI::parse("default-release\n"
                                  "Work | ignored tail\n"
                                  "\n"
                                  "   \n"
                                  "sed: couldn't open file /x/profiles.ini: Operation not permitted\n"
                                  "sed: can't read x: No such file or directory\n"
                                  "zsh: operation not permitted: sed\n"
                                  "-bash: sed: command not found\n"
                                  "Profiles/abc.default\n"
                                  "Work\n"
                                  "\u00c9t\u00e9 \"quoted\"\n",
                                  BrowserFamily::firefox);
    // The first accepted name is marked as the default profile. The second Work is a repeat and is
    // skipped, although the first one had a tail.
    EXPECT_EQ(parsed.firefox,
              (std::vector<FirefoxProfile>{
                  {"default-release", true}, {"Work", false}, {"\u00c9t\u00e9 \"quoted\"", false}}));
    EXPECT_EQ(parsed.skipped,
              (S{"sed: couldn't open file /x/profiles.ini: Operation not permitted",
                 "sed: can't read x: No such file or directory", "zsh: operation not permitted: sed",
                 "-bash: sed: command not found", "Profiles/abc.default", "Work"}));
    EXPECT_TRUE(PI::parse("", BrowserFamily::firefox) == PI::Parsed{});
}

TEST(ProfileImport, LinesFromAProfileListFile) {
    // Default comes first although the file lists it second, and with no name of its own it shows
    // its folder name.
    EXPECT_EQ(PI::lines(R"({"profile":{"info_cache":{"Profile 1":{"name":"Work"},"Default":{}}}})",
                        row("chromium")),
              "Default | Default\nProfile 1 | Work");
    // Profile1 is the default and so moves to the front, the position that parse takes as the
    // default. The broken byte after A becomes a replacement character instead of spoiling the
    // whole file.
    EXPECT_EQ(PI::lines("[Profile0]\nName=A\xff\n[Profile1]\nName=B\nDefault=1\n", row("firefox")),
              "B\nA\uFFFD");
    EXPECT_EQ(PI::lines("garbage", row("chromium")), "");
    EXPECT_EQ(PI::lines("garbage", row("zen")), "");
}

TEST(ProfileImport, TargetForEntry) {
    Entry entry =
        BC::entries({"brave-browser", "/usr/share/applications/brave-browser.desktop", "x"}, {}, {})[0];
    const auto target = ProfileImportTarget::forEntry(entry);
    ASSERT_TRUE(target);
    // The application is rebuilt from the entry, so its name is the bundle ID and not the "x"
    // passed in above.
    EXPECT_EQ(target->app, (InstalledApp{"brave-browser", "/usr/share/applications/brave-browser.desktop",
                                         "brave-browser"}));
    EXPECT_EQ(target->browser.name, "Brave");
    for (const char* id : {"opera", "com.apple.Safari", "company.thebrowser.Browser", "unknown"}) {
        // Only the bundle ID changes from round to round and the path stays valid, so it is the ID
        // that makes forEntry refuse.
        entry.bundleID = id;
        EXPECT_FALSE(ProfileImportTarget::forEntry(entry)) << id;
    }
}

TEST(ProfileImport, ApplyRelabelsGuessedChromiumEntriesInPlace) {
    const InstalledApp chrome = app("google-chrome");
    std::vector<Entry> existing = BC::entries(app("firefox"), {}, {});
    const auto guessed = BC::detectedEntries(chrome, {{"Default", "Default"}, {"Profile 1", "Profile 1"}});
    // The order is now firefox, the four Chrome entries, firefox#private, which puts Profile 1 at
    // index 2.
    existing.insert(existing.begin() + 1, guessed.begin(), guessed.end());
    Entry& customised = existing[2];
    ASSERT_EQ(customised.id, "google-chrome#Profile 1");
    customised.style.colorHex = "#1F7A4D";
    customised.style.label = "Mine";

    const auto result = PI::apply(
        PI::parse("Default | Person 1\nProfile 1 | Work\n", BrowserFamily::chromium), chrome, existing, {});
    EXPECT_EQ(ids(result), ids(existing));
    const Entry& first = byID(result, "google-chrome#Default");
    EXPECT_EQ(first.profileName, "Person 1");
    EXPECT_EQ(first.style.label, "Person 1");
    EXPECT_EQ(first.style.avatar, "P");
    // A style the user never touched follows the new default entirely. For Profile 1 below, the
    // chosen label stays and only the default style learns the new name.
    EXPECT_EQ(first.defaultStyle, first.style);
    const Entry& second = byID(result, "google-chrome#Profile 1");
    EXPECT_EQ(second.profileName, "Work");
    EXPECT_EQ(second.style.label, "Mine");
    EXPECT_EQ(second.defaultStyle.label, "Work");
    EXPECT_EQ(second.defaultStyle.avatar, "W");
    EXPECT_EQ(byID(result, "firefox"), existing[0]);
}

TEST(ProfileImport, ApplyReplacesTheWholeApplicationEntryAtItsPosition) {
    const InstalledApp firefox = app("firefox");
    std::vector<Entry> existing = BC::entries(app("chromium"), {}, {});
    const auto own = BC::entries(firefox, {}, {});
    // The Firefox entries are put between the two Chromium ones to prove that apply replaces them
    // where they stand and leaves the order of the neighbours alone.
    existing.insert(existing.begin() + 1, own.begin(), own.end());
    existing.push_back(BC::entries(app("zen"), {}, {})[0]);
    ASSERT_EQ(ids(existing), (S{"chromium", "firefox", "firefox#private", "chromium#private", "zen"}));

    const auto parsed = PI::parse("default-release\nWork\n", BrowserFamily::firefox);
    EXPECT_EQ(ids(PI::apply(parsed, firefox, existing, {})),
              (S{"chromium", "firefox#default-release", "firefox#Work", "firefox#private", "chromium#private",
                 "zen"}));
    // A rule keeps the whole-application entry; the new entries still go where the browser's entries were.
    EXPECT_EQ(ids(PI::apply(parsed, firefox, existing, {"firefox"})),
              (S{"chromium", "firefox#default-release", "firefox#Work", "firefox", "firefox#private",
                 "chromium#private", "zen"}));
    // One name gives the whole application again, so nothing changes.
    EXPECT_EQ(PI::apply(PI::parse("solo\n", BrowserFamily::firefox), firefox, existing, {}), existing);
}

TEST(ProfileImport, ApplyMakesAHiddenImportedProfileVisible) {
    const InstalledApp chrome = app("google-chrome");
    auto existing = BC::detectedEntries(chrome, {{"Default", "Default"},
                                                 {"Profile 1", "Profile 1"},
                                                 {"Profile 2", "Profile 2"},
                                                 {"Profile 3", "Profile 3"}});
    // If guessing left this folder visible, the check after the import would prove nothing, so the
    // test stops here in that case.
    ASSERT_FALSE(byID(existing, "google-chrome#Profile 3").isVisible);
    const auto result = PI::apply(PI::parse("Profile 3 | Travel\nProfile 9 | New\n", BrowserFamily::chromium),
                                  chrome, existing, {});
    EXPECT_TRUE(byID(result, "google-chrome#Profile 3").isVisible);
    EXPECT_EQ(byID(result, "google-chrome#Profile 3").profileName, "Travel");
    // Folders the import no longer names are dropped; new ones go to the browser's first position.
    EXPECT_EQ(ids(result), (S{"google-chrome#Profile 9", "google-chrome#Profile 3", "google-chrome#private",
                              "google-chrome#guest"}));
}

} // namespace
} // namespace fw
