/*
 * Runs the "rules" commands in-process on a configuration file in a temporary folder and judges
 * them by what the file holds afterwards. The fixture writes the starting file, rules() adds the
 * folder to the arguments and captures the result, and ok() requires success. After that, saved()
 * and patterns() read the file back through readConfig, so each step is checked in its stored
 * form. Refused commands are compared byte by byte with the file as it was before.
 */
#include "app/cli/Cli.h"
#include "core/config/ConfigJson.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fw::cli {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// A file that is missing and one that is empty both give an empty string, so tests that care about
// the difference ask fs::exists.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A configuration folder with two entries (one removed) and no rules yet.
class RulesCommandTest : public testing::Test {
protected:
    RulesCommandTest() {
        Entry work;
        work.id = "chromium#Profile 1";
        work.bundleID = "chromium";
        work.browserName = "Chromium";
        work.profileName = "Work";
        // The copy is turned into a removed entry without a profile, which "add" must refuse as a
        // target although its id is in the file.
        Entry gone = work;
        gone.id = "firefox-esr";
        gone.browserName = "Firefox ESR";
        gone.profileName.reset();
        gone.removed = true;
        AppConfig config;
        config.entries = {work, gone};
        write(writeConfig(config));
    }

    fs::path folder() const { return fs::path(dir.path().toStdString()); }
    fs::path file() const { return folder() / "config.json"; }
    void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
    // value() throws when the file doesn't read, which fails the test at once instead of checking
    // an empty configuration.
    AppConfig saved() const { return readConfig(readBytes(file())).config.value(); }
    std::vector<std::string> patterns() const {
        std::vector<std::string> list;
        for (const Rule& rule : saved().rules) list.push_back(rule.pattern);
        return list;
    }

    Outcome rules(Args args) const {
        args.insert(args.begin(), "rules");
        args.insert(args.end(), {"--config-dir", folder().string()});
        std::ostringstream out;
        std::ostringstream err;
        Io io{out, err};
        const int status = run(args, io);
        return {status, out.str(), err.str()};
    }
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
    // line.
    void ok(const Args& args) const {
        const Outcome outcome = rules(args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        ASSERT_EQ(outcome.err, "");
    }

    QTemporaryDir dir;
};

TEST_F(RulesCommandTest, BuildsAndChangesTheListInTheFile) {
    // Without --at a rule goes to the end, and a domain pattern given as a URL is reduced to its
    // host in lower case. Adding docs at 1 pushes the others down, and --at 4 is allowed with
    // three rules because it is one past the last.
    ok({"add", "https://GitHub.com/org/repo", "--match", "domain", "--open", "chromium#Profile 1"});
    ok({"add", "^https://intranet\\.", "--match", "regex", "--open", "chromium#Profile 1", "--from",
        "org.example.NoSuchMailer"});
    ok({"add", "docs", "--match", "contains", "--open", "chromium#Profile 1", "--at", "1"});
    ok({"add", "last.example", "--match", "exact", "--open", "chromium#Profile 1", "--at", "4"});
    EXPECT_EQ(patterns(),
              (std::vector<std::string>{"docs", "github.com", "^https://intranet\\.", "last.example"}));
    // The rule is copied, since a reference into the temporary that saved() returns would dangle.
    const Rule fromMail = saved().rules[2];
    EXPECT_EQ(fromMail.kind, RuleKind::regex);
    ASSERT_TRUE(fromMail.sourceApp);
    EXPECT_EQ(fromMail.sourceApp->bundleID, "org.example.NoSuchMailer");
    EXPECT_TRUE(fromMail.isEnabled);

    // Moving 4 to 1 gives last.example, docs, github.com, intranet. Moving 2 to 4 then takes docs
    // out and puts it at the end, so the target is the position in the finished list.
    ok({"move", "4", "--to", "1"});
    ok({"move", "2", "--to", "4"});
    EXPECT_EQ(patterns(),
              (std::vector<std::string>{"last.example", "github.com", "^https://intranet\\.", "docs"}));
    ok({"disable", "2"});
    EXPECT_FALSE(saved().rules[1].isEnabled);
    // Disabling a disabled rule succeeds and doesn't switch it back on.
    ok({"disable", "2"});
    ok({"enable", "2"});
    EXPECT_TRUE(saved().rules[1].isEnabled);
    ok({"remove", "1"});
    EXPECT_EQ(patterns(), (std::vector<std::string>{"github.com", "^https://intranet\\.", "docs"}));
    // Entries are left as saved: no browser scan happens on the way.
    EXPECT_EQ(saved().entries.size(), 2u);

    ok({"disable", "3"});
    const Outcome list = rules({"list"});
    EXPECT_EQ(list.status, 0);
    // A source app is listed by name with its id in brackets; here both are the same text.
    EXPECT_EQ(list.out,
              "1. domain github.com \u2192 Chromium \u00B7 Work (chromium#Profile 1)\n"
              "2. regex ^https://intranet\\. \u2192 Chromium \u00B7 Work (chromium#Profile 1), only from "
              "org.example.NoSuchMailer (org.example.NoSuchMailer)\n"
              "3. contains docs \u2192 Chromium \u00B7 Work (chromium#Profile 1), disabled\n");
    const auto json = nlohmann::json::parse(rules({"list", "--json"}).out);
    ASSERT_EQ(json["rules"].size(), 3u);
    EXPECT_EQ(json["rules"][1], toJson(saved().rules[1]));
}

TEST_F(RulesCommandTest, RefusalsWriteNothing) {
    ok({"add", "example.org", "--match", "domain", "--open", "chromium#Profile 1"});
    const std::string before = readBytes(file());
    struct Case {
        const char* name;
        Args args;
        int status;
        std::string message;
    };
    // Status 1 is for well-formed commands that the rules, entries or pattern rule out, status 2
    // for arguments that can't be understood. With one rule in the file, --at accepts 1, or 2 for
    // the end, so 3 is refused. In "emptyPattern" no host is left once the path is dropped, and
    // "-1" is taken for an option before it is read as a number.
    const std::vector<Case> cases = {
        {"badRegex",
         {"add", "(unclosed", "--match", "regex", "--open", "chromium#Profile 1"},
         1,
         "does not compile"},
        {"unknownEntry",
         {"add", "x.org", "--match", "domain", "--open", "nope"},
         1,
         "no entry has the id nope"},
        {"removedEntry", {"add", "x.org", "--match", "domain", "--open", "firefox-esr"}, 1, "was removed"},
        {"emptyPattern", {"add", "  /path", "--match", "domain", "--open", "chromium#Profile 1"}, 1, "empty"},
        {"atOutOfRange",
         {"add", "x.org", "--match", "domain", "--open", "chromium#Profile 1", "--at", "3"},
         1,
         "numbered 1 to 1 (2 to add at the end)"},
        {"atZero",
         {"add", "x.org", "--match", "domain", "--open", "chromium#Profile 1", "--at", "0"},
         1,
         "there is no rule 0"},
        {"removeOutOfRange", {"remove", "2"}, 1, "there is no rule 2; the rules are numbered 1 to 1"},
        {"moveToOutOfRange", {"move", "1", "--to", "5"}, 1, "there is no rule 5"},
        {"enableOutOfRange", {"enable", "9"}, 1, "there is no rule 9"},
        {"notANumber", {"disable", "first"}, 2, "whole numbers"},
        {"negative", {"remove", "-1"}, 2, "unknown option -1"},
        {"unknownMatch", {"add", "x.org", "--match", "glob", "--open", "chromium#Profile 1"}, 2, "glob"},
        {"missingMatch", {"add", "x.org", "--open", "chromium#Profile 1"}, 2, "--match"},
        {"missingOpen", {"add", "x.org", "--match", "domain"}, 2, "--open"},
        {"missingTo", {"move", "1"}, 2, "--to"},
    };
    // The cases share one file, so each relies on the ones before it having changed nothing.
    // Comparing bytes would also reveal a mere change of formatting.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = rules(c.args);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(readBytes(file()), before);
    }
}

TEST_F(RulesCommandTest, UnreadableFileIsLeftAlone) {
    // Stands for a file someone is still editing by hand: a change to the rules must neither
    // overwrite it nor set it aside under another name.
    write("{ \"rules\": [ half an edit");
    const Outcome outcome = rules({"add", "x.org", "--match", "domain", "--open", "chromium#Profile 1"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("does not read"), std::string::npos) << outcome.err;
    EXPECT_EQ(readBytes(file()), "{ \"rules\": [ half an edit");
    EXPECT_FALSE(fs::exists(folder() / "config.unreadable.json"));
    EXPECT_EQ(rules({"list"}).status, 1);
}

TEST_F(RulesCommandTest, FirstRuleInAFolderWithoutConfigNeedsAnEntry) {
    // Without a file, "list" shows an empty list and succeeds. "add" fails because there is no
    // entry to open, and it must not leave a new file behind.
    fs::remove(file());
    EXPECT_EQ(rules({"list"}).out, "No rules.\n");
    const Outcome outcome = rules({"add", "x.org", "--match", "domain", "--open", "chromium"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_FALSE(fs::exists(file()));
}

// Looks for each command together with the program name, as the help text prints it.
TEST(RulesHelp, EveryRulesCommandIsListed) {
    std::ostringstream out;
    std::ostringstream err;
    Io io{out, err};
    EXPECT_EQ(run({"--help"}, io), 0);
    for (const char* name :
         {"rules list", "rules add", "rules remove", "rules move", "rules enable", "rules disable"})
        EXPECT_NE(out.str().find(std::string("forkwright ") + name), std::string::npos) << name;
}

} // namespace
} // namespace fw::cli
