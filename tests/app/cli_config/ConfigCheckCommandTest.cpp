/*
 * Runs "config check" in-process through run() and compares its exit status, output and error text
 * with a table of expected results. The ConfigCheck fixture builds a temporary folder with a good
 * file, a bad file and a folder, and points XDG_CONFIG_HOME into it so that the default
 * configuration is under the test's control. Each table row is expanded to real paths, run, and
 * then checked against a snapshot of the folder taken just before the call. A last test sends raw
 * bytes through files, paths and a command name and requires plain ASCII in the messages.
 */
#include "app/cli/Cli.h"
#include "core/config/ConfigJson.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <unistd.h>

namespace fw::cli {
namespace {

namespace fs = std::filesystem;

std::string validConfig() {
    AppConfig config;
    Entry entry;
    entry.id = "firefox-esr";
    entry.launchMode = LaunchMode::plain();
    config.entries.push_back(entry);
    return writeConfig(config);
}

// Starts from the valid text and empties one launchMode, which leaves a single thing to report: an
// object with no key where one is expected.
std::string configWithEmptyLaunchMode() {
    nlohmann::json document = nlohmann::json::parse(validConfig());
    document["entries"][0]["launchMode"] = nlohmann::json::object();
    return dumpJson(document);
}

// One way of calling the command. "{dir}" in args and err stands for the test's folder; when
// defaultFile is set it is the content of $XDG_CONFIG_HOME/Forkwright/config.json.
struct CheckCase {
    std::string name;
    Args args;
    std::optional<std::string> defaultFile;
    int status;
    std::string out;
    std::string err; // exact, or the start of it when errIsPrefix
    bool errIsPrefix = false;
};

// Replaces each "{dir}", searching on from the place of the last replacement. With dir /tmp/x,
// "{dir}/good.json" becomes "/tmp/x/good.json".
std::string expand(std::string text, const fs::path& dir) {
    for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}", at))
        text.replace(at, 5, dir.string());
    return text;
}

// Every file below `dir` with its content, to show the command leaves files alone.
std::map<fs::path, std::string> snapshot(const fs::path& dir) {
    std::map<fs::path, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(dir)) {
        std::string content;
        if (item.is_regular_file()) {
            std::ifstream in(item.path(), std::ios::binary);
            content.assign(std::istreambuf_iterator<char>(in), {});
        }
        // Folders are recorded with empty content, so a folder the command created or removed
        // would show up as well.
        files[item.path()] = content;
    }
    return files;
}

class ConfigCheck : public testing::TestWithParam<CheckCase> {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = fs::temp_directory_path() / ("fw-config-check-" + std::to_string(getpid()));
        fs::create_directories(dir_ / "xdg");
        // The value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) savedConfigHome_ = old;
        setenv("XDG_CONFIG_HOME", (dir_ / "xdg").c_str(), 1);
        std::ofstream(dir_ / "good.json", std::ios::binary) << validConfig();
        std::ofstream(dir_ / "bad.json", std::ios::binary) << configWithEmptyLaunchMode();
        fs::create_directories(dir_ / "folder.json");
    }
    void TearDown() override {
        if (savedConfigHome_)
            setenv("XDG_CONFIG_HOME", savedConfigHome_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path dir_;
    std::optional<std::string> savedConfigHome_;
};

TEST_P(ConfigCheck, reportsAndLeavesFilesAlone) {
    const CheckCase& row = GetParam();
    // An empty string still counts as set and creates an empty file; a row without a value leaves
    // the default file absent.
    if (row.defaultFile) {
        fs::create_directories(dir_ / "xdg" / "Forkwright");
        std::ofstream(dir_ / "xdg" / "Forkwright" / "config.json", std::ios::binary) << *row.defaultFile;
    }
    Args args{"config", "check"};
    for (const std::string& arg : row.args) args.push_back(expand(arg, dir_));
    // Taken after the default file is written, so the test's own setup doesn't count as a change.
    const auto before = snapshot(dir_);

    std::ostringstream out;
    std::ostringstream err;
    Io io{out, err};
    const int status = run(args, io);

    EXPECT_EQ(status, row.status);
    EXPECT_EQ(out.str(), row.out);
    const std::string expectedErr = expand(row.err, dir_);
    if (row.errIsPrefix)
        EXPECT_TRUE(err.str().starts_with(expectedErr)) << err.str();
    else
        EXPECT_EQ(err.str(), expectedErr);
    EXPECT_EQ(snapshot(dir_), before);
}

// The message names the place in the document and not the file, so the named and the default file
// share it.
const std::string launchModeMessage = "entries[0].launchMode: Invalid number of keys found, expected one.\n";

// Status 0 means the configuration reads, 1 that the file can't be read or isn't valid, 2 that the
// arguments are wrong. A missing file is an error when named, but stands for the default
// configuration when no name is given. The row name becomes part of the test name, so it must be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Calls, ConfigCheck,
    testing::Values(
        CheckCase{"namedValidFile", {"{dir}/good.json"}, {}, 0, "ok\n", ""},
        CheckCase{"namedInvalidFile", {"{dir}/bad.json"}, {}, 1, "", launchModeMessage},
        CheckCase{"namedMissingFile",
                  {"{dir}/none.json"},
                  {},
                  1,
                  "",
                  "{dir}/none.json: No such file or directory\n"},
        CheckCase{"namedFolder", {"{dir}/folder.json"}, {}, 1, "", "{dir}/folder.json: Is a directory\n"},
        CheckCase{"namedFileAfterDoubleDash", {"--", "{dir}/good.json"}, {}, 0, "ok\n", ""},
        CheckCase{"missingDefaultFileIsDefaultConfig", {}, {}, 0, "ok\n", ""},
        CheckCase{"validDefaultFile", {}, validConfig(), 0, "ok\n", ""},
        CheckCase{"invalidDefaultFile", {}, configWithEmptyLaunchMode(), 1, "", launchModeMessage},
        CheckCase{
            "emptyDefaultFile", {}, "", 1, "", "(document): not JSON: parse error at line 1, column 1", true},
        CheckCase{"twoFiles",
                  {"{dir}/good.json", "{dir}/bad.json"},
                  {},
                  2,
                  "",
                  "forkwright config check: unexpected argument {dir}/bad.json\n"
                  "usage: forkwright config check [FILE]\n"},
        CheckCase{"unknownOption",
                  {"--fix"},
                  {},
                  2,
                  "",
                  "forkwright config check: unknown option --fix\nusage: forkwright config check [FILE]\n"}),
    [](const testing::TestParamInfo<CheckCase>& row) { return row.param.name; });

// Bytes from the file or the command line reach the terminal only escaped.
TEST_F(ConfigCheck, messagesQuoteRawBytesEscaped) {
    // This test has no table row, so GetParam() can't be used here. Each expected string is a
    // fragment of the message.
    const std::map<std::string, std::pair<Args, std::string>> calls = {
        {"byteInFile", {{"config", "check", (dir_ / "bytes.json").string()}, "'\"\\xFF'"}},
        {"directionInFile", {{"config", "check", (dir_ / "direction.json").string()}, "'\"\\u202E\\xFF'"}},
        {"unknownCommand", {{"\xFF\x1B[2J"}, "unknown command \"\\xFF\\u001B[2J\""}},
        {"missingFile",
         {{"config", "check", (dir_ / "gone\xFE\n.json").string()}, "gone\\xFE\\n.json: No such"}},
    };
    std::ofstream(dir_ / "bytes.json", std::ios::binary) << "{\"version\": \"\xFF\"}";
    // U+202E reverses the direction of displayed text and is valid UTF-8; the \xFF after it is
    // what stops the parser.
    std::ofstream(dir_ / "direction.json", std::ios::binary) << "{\"version\": \"\u202E\xFF\"}";
    for (const auto& [name, call] : calls) {
        std::ostringstream out;
        std::ostringstream err;
        Io io{out, err};
        EXPECT_NE(run(call.first, io), 0) << name;
        EXPECT_NE(err.str().find(call.second), std::string::npos) << name << ": " << err.str();
        for (const char c : err.str()) {
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE((byte >= 0x20 && byte < 0x7F) || c == '\n')
                << name << ": raw byte " << static_cast<int>(byte);
        }
    }
}

} // namespace
} // namespace fw::cli
