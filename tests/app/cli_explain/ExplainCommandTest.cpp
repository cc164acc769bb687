/*
 * Runs "explain" in-process and checks which rule it says would apply, which browser would open
 * and which link would be passed on, as text and as JSON. ExplainTest keeps a configuration in
 * memory, and its explain() writes that to a file and passes it with --config, so a test changes
 * config first and then calls. Tests of the default file, of unreadable files and of bad arguments
 * call runCli() directly. TempHome owns the folder all fixture files live in and redirects
 * XDG_CONFIG_HOME, which keeps the user's own configuration out of the results.
 */
#include "app/cli/Cli.h"
#include "core/config/ConfigJson.h"
#include "core/rules/RuleFixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fw::cli {
namespace {

using test::rule;

namespace fs = std::filesystem;

// A temporary folder and XDG_CONFIG_HOME pointing into it, both undone when the test ends.
class TempHome {
public:
    TempHome()
        : dir_(fs::temp_directory_path() / ("fw-explain-" + std::to_string(getpid()))) {
        fs::create_directories(dir_);
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfigHome_ = old;
        // The "config" folder is named here but not created, so the default configuration file is
        // missing until a test makes it.
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    }
    ~TempHome() {
        if (oldConfigHome_)
            setenv("XDG_CONFIG_HOME", oldConfigHome_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        // Passing an error code keeps remove_all from throwing out of the destructor when
        // something can't be deleted.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    // Writes or overwrites a file and returns its full path. The stream is a temporary that closes
    // at the end of its statement, so the content is written before the path is used. Folders
    // inside `name` must already exist, since opening the stream doesn't create them.
    fs::path file(const std::string& name, const std::string& content) const {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
    std::optional<std::string> oldConfigHome_;
};

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Uses fresh streams for each call, so the text of one run can't leak into the next Outcome.
Outcome runCli(Args args) {
    std::ostringstream out;
    std::ostringstream err;
    Io io{out, err};
    const int status = run(args, io);
    return {status, out.str(), err.str()};
}

class ExplainTest : public testing::Test {
protected:
    // Two entries point at desktop files that exist, and "gone" at one that doesn't, which is how
    // an uninstalled browser is simulated. The member home is built before this body runs, so its
    // folder is ready for the files.
    ExplainTest() {
        Entry chromium;
        chromium.id = "chromium#Profile 1";
        chromium.bundleID = "chromium";
        chromium.browserName = "Chromium";
        chromium.profileName = "Work";
        chromium.appPath = home.file("chromium.desktop", "[Desktop Entry]\n").string();
        Entry firefox;
        firefox.id = "firefox-esr";
        firefox.bundleID = "firefox-esr";
        firefox.browserName = "Firefox ESR";
        firefox.appPath = home.file("firefox-esr.desktop", "[Desktop Entry]\n").string();
        // The copy keeps the browser name, so messages about "gone" also say Firefox ESR.
        Entry gone = firefox;
        gone.id = "gone";
        gone.appPath = (home.dir() / "uninstalled.desktop").string();
        config.entries = {chromium, firefox, gone};

        // Has the same pattern as the last rule but asks for a source app. It has to come before
        // that rule, or the general one would win for links from mail too.
        Rule fromMail = rule(RuleKind::domain, "example.org", "chromium#Profile 1");
        fromMail.sourceApp = SourceApp{"org.gnome.Evolution", "Evolution"};
        config.rules = {rule(RuleKind::contains, "/uninstalled/", "gone"), fromMail,
                        rule(RuleKind::domain, "example.org", "firefox-esr")};
    }

    // Writes config again on each call, so changes a test makes between calls take effect. The
    // command name goes in front of the given arguments and --config behind them.
    Outcome explain(Args args) {
        const fs::path path = home.file("config.json", writeConfig(config));
        args.insert(args.begin(), "explain");
        args.insert(args.end(), {"--config", path.string()});
        return runCli(args);
    }

    TempHome home;
    AppConfig config;
};

TEST_F(ExplainTest, SaysWhatRoutingWouldDo) {
    // The json text leaves out link, destination and opens, which the loop adds. The notes follow
    // the main sentence in text output and aren't part of the JSON.
    struct Row {
        const char* name;
        Args args;
        OnMatch onMatch;
        std::string text;
        std::string json;
        std::string notes = {};
    };
    // Text counts rules from 1 and JSON from 0, so "Rule 3" goes with ruleIndex 2. In the
    // "preselect" row the link contains /uninstalled/ and meets rule 1 first, but its entry's
    // desktop file is missing; rule 2 wants a source app, so rule 3 decides and rule 1 is reported
    // in a note. The "other source" row differs from the rule's app id just in the case of one
    // letter, and that is enough for rule 2 not to match.
    const std::vector<Row> rows = {
        {"no rule",
         {"https://other.net/"},
         OnMatch::openNow,
         "No rule matches. The picker will show.",
         R"({"accepted":true,"decision":"showPicker","entryID":null,"ruleIndex":null})"},
        {"open now",
         {"https://docs.example.org/"},
         OnMatch::openNow,
         "Rule 3 matches. Opens in Firefox ESR without showing the picker.",
         R"({"accepted":true,"decision":"openEntry","entryID":"firefox-esr","ruleIndex":2})"},
        {"source rule",
         {"https://example.org/", "--from", "org.gnome.Evolution"},
         OnMatch::openNow,
         "Rule 2 matches. Opens in Chromium \u00B7 Work without showing the picker.",
         R"({"accepted":true,"decision":"openEntry","entryID":"chromium#Profile 1","ruleIndex":1})"},
        {"other source",
         {"https://example.org/", "--from", "org.gnome.evolution"},
         OnMatch::openNow,
         "Rule 3 matches. Opens in Firefox ESR without showing the picker.",
         R"({"accepted":true,"decision":"openEntry","entryID":"firefox-esr","ruleIndex":2})"},
        {"preselect",
         {"https://example.org/uninstalled/"},
         OnMatch::preselect,
         "Rule 3 matches. The picker shows with Firefox ESR selected.",
         R"({"accepted":true,"decision":"showPicker","entryID":"firefox-esr","ruleIndex":2})",
         "Rule 1 would match, but Firefox ESR is not installed (" +
             (home.dir() / "uninstalled.desktop").string() + " is missing).\n"},
        {"only unavailable",
         {"https://other.org/uninstalled/"},
         OnMatch::openNow,
         "No rule matches. The picker will show.",
         R"({"accepted":true,"decision":"showPicker","entryID":null,"ruleIndex":null})",
         "Rule 1 would match, but Firefox ESR is not installed (" +
             (home.dir() / "uninstalled.desktop").string() + " is missing).\n"},
        {"option",
         {"https://example.org/", "--option", "--from", "org.gnome.Evolution"},
         OnMatch::openNow,
         "Alt is held, so rules are skipped. The picker will show.",
         R"({"accepted":true,"decision":"showPicker","entryID":null,"ruleIndex":null})"},
        {"not accepted",
         {"mailto:me@example.org"},
         OnMatch::openNow,
         "The link is not an http, https or file link. Forkwright ignores it.",
         R"({"accepted":false,"decision":null,"entryID":null,"ruleIndex":null})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        config.onMatch = row.onMatch;
        const Outcome text = explain(row.args);
        EXPECT_EQ(text.status, 0);
        // The notes bring their own line end, so nothing is added after them.
        EXPECT_EQ(text.out, row.text + "\n" + row.notes);
        EXPECT_EQ(text.err, "");

        Args jsonArgs = row.args;
        jsonArgs.push_back("--json");
        const Outcome json = explain(jsonArgs);
        EXPECT_EQ(json.status, 0);
        // A link that is neither wrapped nor cleaned is opened as clicked.
        nlohmann::json expected = nlohmann::json::parse(row.json);
        const bool accepted = expected["accepted"];
        expected["link"] = row.args.front();
        expected["destination"] = nullptr;
        // A link that isn't accepted opens nothing; a default-constructed json value is null.
        expected["opens"] = accepted ? nlohmann::json(row.args.front()) : nlohmann::json();
        // nlohmann::json sorts object keys, so fields added late still land in a fixed order and
        // the output can be compared as text.
        EXPECT_EQ(json.out, expected.dump() + "\n");
    }
}

TEST_F(ExplainTest, ShowsTheDestinationBehindAWrapperAndTheLinkOpened) {
    // The url parameter is percent-encoded: %3A%2F%2F stands for ://, %3F for ? and %3D for =,
    // which gives the destination below. The data parameter belongs to the wrapper and isn't part
    // of it.
    const std::string wrapped = "https://eur01.safelinks.protection.outlook.com/"
                                "?url=https%3A%2F%2Fdocs.example.org%2Fa%3Futm_source%3Dmail&data=05";
    const std::string destination = "https://docs.example.org/a?utm_source=mail";
    struct Row {
        std::optional<LinkOptions> options;
        std::string opened;
    };
    // Without options the wrapped link is opened as clicked; the first flag opens the destination
    // instead, and the second also drops utm_source. Rule 3 matches in all three rows, because the
    // rules see docs.example.org even when the wrapper is what gets opened.
    for (const Row& row : {Row{std::nullopt, wrapped}, Row{LinkOptions{true, false}, destination},
                           Row{LinkOptions{true, true}, "https://docs.example.org/a"}}) {
        config.links = row.options;
        const Outcome text = explain({wrapped});
        EXPECT_EQ(text.out, "Rule 3 matches. Opens in Firefox ESR without showing the picker.\n"
                            "Link as clicked: " +
                                wrapped +
                                "\n"
                                "Destination behind Microsoft Safe Links: " +
                                destination +
                                "\n"
                                "Link opened: " +
                                row.opened + "\n");
        const auto json = nlohmann::json::parse(explain({wrapped, "--json"}).out);
        EXPECT_EQ(json["link"], wrapped);
        EXPECT_EQ(json["destination"], destination);
        EXPECT_EQ(json["opens"], row.opened);
        EXPECT_EQ(json["ruleIndex"], 2);
    }
    // Only tracking parameters to remove: no destination, but the opened link is named.
    config.links = LinkOptions{false, true};
    EXPECT_EQ(explain({"https://other.net/?fbclid=1"}).out, "No rule matches. The picker will show.\n"
                                                            "Link as clicked: https://other.net/?fbclid=1\n"
                                                            "Link opened: https://other.net/\n");
}

TEST_F(ExplainTest, HostileLinkIsExplainedWithValidJson) {
    // Combines great length with a space, a control character, a two-byte letter, a byte that is
    // invalid in UTF-8 and a quote. The strict parse below throws if any of them reaches the JSON
    // unescaped or unreplaced.
    const std::string link = "https://x.example.org/" + std::string(100'000, 'a') + " \x01\xC3\xA9\xFF\"";
    const Outcome json = explain({link, "--json"});
    EXPECT_EQ(json.status, 0);
    const auto parsed = nlohmann::json::parse(json.out);
    EXPECT_EQ(parsed["accepted"], true);
    // Read as a browser reads it, the junk after the host leaves the host rule in force.
    EXPECT_EQ(parsed["decision"], "openEntry");
    EXPECT_EQ(parsed["entryID"], "firefox-esr");
}

TEST_F(ExplainTest, UnreadableConfigGivesTheReadersMessage) {
    const fs::path broken = home.file("broken.json", R"({"version": 1})");
    // The expected text comes from readConfig itself, so a new wording there doesn't break this
    // test. The check for an empty string makes sure there is a message to compare.
    const std::string expected = readConfig(R"({"version": 1})").error;
    ASSERT_FALSE(expected.empty());
    Outcome outcome = runCli({"explain", "https://example.org/", "--config", broken.string()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, expected + "\n");

    // A file named with --config has to exist, unlike the default file, whose absence means no
    // rules.
    outcome = runCli({"explain", "https://example.org/", "--config", (home.dir() / "absent.json").string()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("absent.json"), std::string::npos);
}

TEST_F(ExplainTest, DefaultFileIsReadAndAMissingOneMeansNoRules) {
    Outcome outcome = runCli({"explain", "https://example.org/"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "No rule matches. The picker will show.\n");

    // home.file() doesn't create folders, so this must come first.
    fs::create_directories(home.dir() / "config" / "Forkwright");
    home.file("config/Forkwright/config.json", writeConfig(config));
    outcome = runCli({"explain", "https://example.org/"});
    EXPECT_EQ(outcome.out, "Rule 3 matches. Opens in Firefox ESR without showing the picker.\n");
    // Explaining a link must not leave a side file next to a configuration that reads well.
    EXPECT_FALSE(fs::exists(home.dir() / "config" / "Forkwright" / "config.unreadable.json"));
}

// Needs FW_SOURCE_DIR in the environment to find the sample configuration. The result depends on
// whether Chromium is installed on the machine, so both outcomes are covered.
TEST(ExplainSample, RoutesTheSampleLinkFromMail) {
    const char* source = std::getenv("FW_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const Outcome outcome =
        runCli({"explain", "https://docs.example.org/guide/start", "--from", "org.gnome.Evolution",
                "--config", (fs::path(source) / "examples" / "config.json").string()});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // The mail rule sends it to the work profile wherever Chromium is installed.
    if (fs::exists("/usr/share/applications/chromium.desktop"))
        EXPECT_EQ(outcome.out, "Rule 2 matches. Opens in Chromium \u00B7 Work without showing the picker.\n");
    else
        EXPECT_NE(outcome.out.find("Rule 2 would match, but Chromium \u00B7 Work is not installed"),
                  std::string::npos);
}

// Covers a missing URL, a second URL, an unknown option and --from without its value.
TEST(ExplainArguments, BadArgumentsAreUsageErrors) {
    for (const Args& args :
         {Args{"explain"}, Args{"explain", "https://a.org/", "https://b.org/"},
          Args{"explain", "https://a.org/", "--unknown"}, Args{"explain", "https://a.org/", "--from"}}) {
        const Outcome outcome = runCli(args);
        EXPECT_EQ(outcome.status, 2) << args.size();
        EXPECT_NE(outcome.err.find("usage: forkwright explain URL"), std::string::npos);
    }
}

} // namespace
} // namespace fw::cli
