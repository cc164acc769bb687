/*
 * Checks how launchPlan turns an entry, a link and the new-window choice into a launch kind, an
 * argument list and a display text. A table runs each case once for the macOS display and once for
 * the Linux one; kind and arguments must agree, and only the text may differ. Separate tests cover
 * placeholder links, a display without a program name, values full of shell characters, and the
 * naming and quoting helpers.
 */
#include "core/launch/LaunchPlan.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

using Kind = LaunchPlan::Kind;
using Form = LaunchDisplay::Form;

// The default path contains a space, so cases that keep it also exercise quoting in the display
// text.
Entry entry(LaunchMode mode, BrowserFamily family, std::string appPath = "/Applications/Google Chrome.app") {
    Entry e;
    e.id = "x";
    e.appPath = std::move(appPath);
    e.family = family;
    e.launchMode = std::move(mode);
    return e;
}

// One row holds a single kind and argument list for both platforms, because the display form must
// not influence how the link is launched.
struct PlanCase {
    std::string name;
    Entry entry;
    bool newWindow;
    Kind kind;
    // Stays empty for the workspace and safariScript kinds, where the link appears in the display
    // but not in the arguments.
    std::vector<std::string> arguments;
    std::string macDisplay;
    std::string linuxDisplay; // with the program "chromium" for withArguments
};

const std::string url = "https://example.com/a?b=1";

// Profile modes put their own switches first, then "--new-window" if requested, then the link. A
// flag entry ignores the new-window request. A plain entry needs arguments only for a new window
// in Chromium or Firefox; otherwise it uses the workspace kind, even for a new window in an
// unknown browser. Safari gets a script for a new window. For example, "Profile 2" with a new
// window gives three arguments: the profile switch, "--new-window" and the link.
std::vector<PlanCase> planCases() {
    const auto chrome = [](LaunchMode m) { return entry(std::move(m), BrowserFamily::chromium); };
    const auto firefox = [](LaunchMode m) {
        return entry(std::move(m), BrowserFamily::firefox, "/usr/share/applications/firefox-esr.desktop");
    };
    return {
        {"ChromiumProfile",
         chrome(LaunchMode::chromiumProfile("Profile 2")),
         false,
         Kind::withArguments,
         {"--profile-directory=Profile 2", url},
         "open -na \"Google Chrome\" --args --profile-directory=\"Profile 2\" " + url,
         "chromium --profile-directory=\"Profile 2\" " + url},
        {"ChromiumProfileNewWindow",
         chrome(LaunchMode::chromiumProfile("Profile 2")),
         true,
         Kind::withArguments,
         {"--profile-directory=Profile 2", "--new-window", url},
         "open -na \"Google Chrome\" --args --profile-directory=\"Profile 2\" --new-window " + url,
         "chromium --profile-directory=\"Profile 2\" --new-window " + url},
        {"FirefoxProfileWithQuotes",
         firefox(LaunchMode::firefoxProfile("Work \"A\" $(x)")),
         true,
         Kind::withArguments,
         {"-P", "Work \"A\" $(x)", "--new-window", url},
         "open -na \"firefox-esr\" --args -P \"Work \"A\" $(x)\" --new-window " + url,
         "chromium -P \"Work \"A\" $(x)\" --new-window " + url},
        {"FirefoxGroupProfileByFolder",
         firefox(LaunchMode::firefoxProfileFolder("/home/u/.mozilla/firefox/Profiles/b.Work Stuff")),
         true,
         Kind::withArguments,
         {"--profile", "/home/u/.mozilla/firefox/Profiles/b.Work Stuff", "--new-window", url},
         "open -na \"firefox-esr\" --args --profile \"/home/u/.mozilla/firefox/Profiles/b.Work Stuff\" "
         "--new-window " +
             url,
         "chromium --profile \"/home/u/.mozilla/firefox/Profiles/b.Work Stuff\" --new-window " + url},
        {"FlagIgnoresNewWindow",
         chrome(LaunchMode::flag("--incognito")),
         true,
         Kind::withArguments,
         {"--incognito", url},
         "open -na \"Google Chrome\" --args --incognito " + url,
         "chromium --incognito " + url},
        {"PlainChromiumNewWindow",
         chrome(LaunchMode::plain()),
         true,
         Kind::withArguments,
         {"--new-window", url},
         "open -na \"Google Chrome\" --args --new-window " + url,
         "chromium --new-window " + url},
        {"PlainFirefoxNewWindow",
         firefox(LaunchMode::plain()),
         true,
         Kind::withArguments,
         {"--new-window", url},
         "open -na \"firefox-esr\" --args --new-window " + url,
         "chromium --new-window " + url},
        {"PlainChromiumSameWindow",
         chrome(LaunchMode::plain()),
         false,
         Kind::workspace,
         {},
         "open -a \"Google Chrome\" " + url,
         "gio launch '/Applications/Google Chrome.app' " + url},
        {"PlainOtherNewWindow",
         entry(LaunchMode::plain(), BrowserFamily::other, "/a/b/epiphany.desktop"),
         true,
         Kind::workspace,
         {},
         "open -a \"epiphany\" " + url,
         "gio launch /a/b/epiphany.desktop " + url},
        {"SafariSameWindow",
         entry(LaunchMode::plain(), BrowserFamily::safari, "/Applications/Safari.app"),
         false,
         Kind::workspace,
         {},
         "open -a \"Safari\" " + url,
         "gio launch /Applications/Safari.app " + url},
        {"SafariNewWindow",
         entry(LaunchMode::plain(), BrowserFamily::safari, "/Applications/Safari.app"),
         true,
         Kind::safariScript,
         {},
         "osascript: make new Safari document with " + url,
         "osascript: make new Safari document with " + url},
    };
}

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class PlanTable : public testing::TestWithParam<PlanCase> {};

// Plans the same case twice with only the display settings changed, so a platform difference
// leaking into kind or arguments fails one of the halves.
TEST_P(PlanTable, KindArgumentsAndBothDisplays) {
    const PlanCase& c = GetParam();
    const LaunchPlan mac = launchPlan(c.entry, url, c.newWindow, {Form::macOS, ""});
    EXPECT_EQ(mac.kind, c.kind);
    EXPECT_EQ(mac.arguments, c.arguments);
    EXPECT_EQ(mac.display, c.macDisplay);

    // The program name given here is why the Linux texts with arguments begin with "chromium",
    // even in the Firefox rows.
    const LaunchPlan linux = launchPlan(c.entry, url, c.newWindow, {Form::linux, "chromium"});
    EXPECT_EQ(linux.kind, c.kind);
    EXPECT_EQ(linux.arguments, c.arguments);
    EXPECT_EQ(linux.display, c.linuxDisplay);
}

INSTANTIATE_TEST_SUITE_P(Plans, PlanTable, testing::ValuesIn(planCases()),
                         [](const testing::TestParamInfo<PlanCase>& row) { return row.param.name; });

// The link is inserted as given, so a caller can pass a placeholder such as "<url>" to describe an
// entry without a real link.
TEST(LaunchPlan, PlaceholderDisplayOfPlainEntry) {
    const Entry e = entry(LaunchMode::plain(), BrowserFamily::chromium);
    EXPECT_EQ(launchPlan(e, "<url>", false, {Form::macOS, ""}).display, "open -a \"Google Chrome\" <url>");
}

// With no program given, the name comes from the path: "/usr/share/applications/chromium.desktop"
// is shown as "chromium".
TEST(LaunchPlan, LinuxDisplayWithoutProgramNamesTheDesktopFile) {
    const Entry e = entry(LaunchMode::chromiumProfile("Default"), BrowserFamily::chromium,
                          "/usr/share/applications/chromium.desktop");
    EXPECT_EQ(launchPlan(e, "<url>", false, {Form::linux, ""}).display,
              "chromium --profile-directory=\"Default\" <url>");
}

// Arguments are separate list elements, so quotes, backticks, "$(" and semicolons must arrive
// unescaped and unsplit. The profile stays joined to its switch as one element, and the link
// remains the last one.
TEST(LaunchPlan, HostileValuesStaySingleUnchangedArguments) {
    const std::string profile = "a'b\"c `id` $(rm -rf ~); d";
    const std::string link = "https://x.test/?q='\"%20%27;$(id)";
    const LaunchPlan plan =
        launchPlan(entry(LaunchMode::chromiumProfile(profile), BrowserFamily::chromium), link, true);
    EXPECT_EQ(plan.arguments,
              (std::vector<std::string>{"--profile-directory=" + profile, "--new-window", link}));
}

// applicationName drops the folder, a trailing slash and only the final .app or .desktop, so the
// dots in "org.chromium.Chromium" survive. shellQuoted leaves plain words alone; for "it's here"
// it closes the quotes, adds an escaped quote and opens them again. An empty word becomes a pair
// of quotes so that it still counts as an argument.
TEST(LaunchPlan, KindNamesAndHelpers) {
    EXPECT_EQ(kindName(Kind::workspace), "workspace");
    EXPECT_EQ(kindName(Kind::withArguments), "withArguments");
    EXPECT_EQ(kindName(Kind::safariScript), "safariScript");
    EXPECT_EQ(applicationName("/Applications/Google Chrome.app/"), "Google Chrome");
    EXPECT_EQ(applicationName("/x/org.chromium.Chromium.desktop"), "org.chromium.Chromium");
    EXPECT_EQ(shellQuoted("plain-word_1.2/x=y"), "plain-word_1.2/x=y");
    EXPECT_EQ(shellQuoted("it's here"), "'it'\\''s here'");
    EXPECT_EQ(shellQuoted(""), "''");
}

} // namespace
} // namespace fw
