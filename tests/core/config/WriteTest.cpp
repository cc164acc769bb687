/*
 * Fixes the written form: member order, indentation, escaped slashes, the shape of launch modes
 * and the treatment of bytes that are not UTF-8. It works at three levels: toJson builds the tree,
 * dumpJson turns a JSON value into text, and writeConfig produces the whole file with its final
 * newline. Where escaping or replacement is involved, the text is also read back through
 * readConfig, so a form that looks right but decodes wrongly is caught.
 */
#include "core/config/ConfigJson.h"
#include "core/config/ConfigSamples.h"
#include "core/config/RowName.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

using json = nlohmann::json;

TEST(ConfigWrite, writesSortedIndentedEscapedForm) {
    EXPECT_EQ(writeConfig(test::sampleConfig()), test::sampleText);
}

TEST(ConfigWrite, defaultConfiguration) {
    const std::string text = writeConfig(AppConfig{});
    // Empty lists are written, on one line, and not left out. Version sorts last, so no comma
    // follows its value below.
    EXPECT_NE(text.find("\"entries\": [],\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"rules\": [],\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"version\": 1\n"), std::string::npos) << text;
    const ConfigReadResult back = readConfig(text);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.config, AppConfig{});
}

struct LaunchModeForm {
    std::string name;
    LaunchMode mode;
    std::string form;
};

class LaunchModeWrite : public testing::TestWithParam<LaunchModeForm> {};

TEST_P(LaunchModeWrite, writesOneMemberNamedAfterTheCase) {
    Entry entry;
    entry.launchMode = GetParam().mode;
    // Compares parsed values, so spacing in the row's form is irrelevant, but an additional member
    // would fail.
    EXPECT_EQ(toJson(entry)["launchMode"], json::parse(GetParam().form));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchModeWrite,
    testing::Values(LaunchModeForm{"plain", LaunchMode::plain(), R"({"plain": {}})"},
                    LaunchModeForm{"chromiumProfile", LaunchMode::chromiumProfile("Default"),
                                   R"({"chromiumProfile": {"directory": "Default"}})"},
                    LaunchModeForm{"firefoxProfile", LaunchMode::firefoxProfile("Work"),
                                   R"({"firefoxProfile": {"name": "Work"}})"},
                    LaunchModeForm{"flag", LaunchMode::flag("--guest"), R"({"flag": {"_0": "--guest"}})"},
                    LaunchModeForm{"firefoxProfileFolder", LaunchMode::firefoxProfileFolder("/p/b.Work"),
                                   R"({"firefoxProfileFolder": {"path": "/p/b.Work"}})"}),
    test::RowName());

struct SlashRow {
    std::string name;
    std::string value;
    std::string written; // the JSON string as written, quotes included
};

class SlashEscape : public testing::TestWithParam<SlashRow> {};

TEST_P(SlashEscape, everySlashIsEscapedAndReadsBack) {
    const SlashRow& row = GetParam();
    // The row's text ends at the closing quote: the final newline is added by writeConfig, not by
    // dumpJson.
    EXPECT_EQ(dumpJson(json(row.value)), row.written);

    AppConfig config;
    // Places the value in a member of the rule and in one of its nested object, so both depths are
    // checked. The strings t and n are mere fillers.
    config.rules.push_back(Rule{Uuid{}, row.value, RuleKind::contains, "t", SourceApp{row.value, "n"}, true});
    const ConfigReadResult back = readConfig(writeConfig(config));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.config->rules[0].pattern, row.value);
    EXPECT_EQ(back.config->rules[0].sourceApp->bundleID, row.value);
}

// Each backslash doubles and each slash gains one of its own. A backslash and a slash in memory
// thus become three backslashes and a slash, and two backslashes and a slash become five and a
// slash. Escaping only slashes without a backslash in front would get these rows wrong, since that
// backslash is data.
INSTANTIATE_TEST_SUITE_P(
    Strings, SlashEscape,
    testing::Values(SlashRow{"single", "/", R"("\/")"},
                    SlashRow{"url", "https://a.example/b", R"("https:\/\/a.example\/b")"},
                    SlashRow{"backslashThenSlash", "a\\/b", R"("a\\\/b")"},
                    SlashRow{"alreadyEscapedLooking", "\\\\/", R"("\\\\\/")"},
                    SlashRow{"quoteThenSlash", "\"/", R"("\"\/")"},
                    SlashRow{"nonAsciiAroundSlash", "\xc3\xa9/\xe6\x97\xa5", "\"\xc3\xa9\\/\xe6\x97\xa5\""},
                    SlashRow{"controlCharacters", "\x01/\n", R"("\u0001\/\n")"}),
    test::RowName());

TEST(ConfigWrite, escapesSlashesInKeysAndNestedValues) {
    // Names need the same escaping as values, at any depth, while numbers stay as they are.
    const json value = {{"a/b", {{"c/", json::array({"/", 1})}}}, {"plain", "x"}};
    EXPECT_EQ(dumpJson(value), "{\n  \"a\\/b\": {\n    \"c\\/\": [\n      \"\\/\",\n      1\n    ]\n  },\n"
                               "  \"plain\": \"x\"\n}");
}

TEST(ConfigWrite, sortsMembersByBytes) {
    // By byte value the order is B (0x42), underscore (0x5f), a (0x61), b (0x62), then the
    // two-byte character starting with 0xc3. An order that ignores case or follows a locale would
    // differ.
    const json value = {{"b", 1}, {"B", 2}, {"_0", 3}, {"\xc3\xa9", 4}, {"a", 5}};
    EXPECT_EQ(dumpJson(value),
              "{\n  \"B\": 2,\n  \"_0\": 3,\n  \"a\": 5,\n  \"b\": 1,\n  \"\xc3\xa9\": 4\n}");
}

struct Utf8Row {
    std::string name;
    std::string value;
    std::string readBack;
};

class Utf8Write : public testing::TestWithParam<Utf8Row> {};

// Writing never fails: bytes that are not UTF-8 become U+FFFD, the text around them survives, and
// valid text at the edges of UTF-8 passes through unchanged.
TEST_P(Utf8Write, replacesBadBytesAndStaysReadable) {
    AppConfig config;
    Entry entry;
    entry.browserName = GetParam().value;
    // Used in a required and an optional member, so both ways of writing a text are covered.
    entry.profileName = GetParam().value;
    config.entries.push_back(entry);

    std::string text;
    // The JSON library's dump throws on invalid UTF-8 by default, so the writer must choose
    // another error handling for this to pass.
    ASSERT_NO_THROW(text = writeConfig(config));
    EXPECT_EQ(dumpJson(toJson(config)) + "\n", text);
    const ConfigReadResult back = readConfig(text);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.config->entries[0].browserName, GetParam().readBack);
    EXPECT_EQ(back.config->entries[0].profileName, GetParam().readBack);
}

const std::string replacement = "\xef\xbf\xbd";

// The number of replacements depends on how far a sequence is valid. E2 82 is a correct beginning
// cut short, so it becomes one replacement as a whole. C0 can never start a character, and A0 may
// not follow ED, so in those rows each byte is replaced on its own: two for C0 AF, three for ED A0
// 80. The final three rows are valid and must come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Strings, Utf8Write,
    testing::Values(Utf8Row{"strayByteBeforeSlash", "a\xff/b", "a" + replacement + "/b"},
                    Utf8Row{"truncatedSequenceAtEnd", "x\xe2\x82", "x" + replacement},
                    Utf8Row{"truncatedSequenceBeforeSlash", "\xe2\x82/", replacement + "/"},
                    Utf8Row{"overlongSlash", "\xc0\xaf", replacement + replacement},
                    Utf8Row{"loneContinuation", "\x80q", replacement + "q"},
                    Utf8Row{"encodedSurrogate", "\xed\xa0\x80", replacement + replacement + replacement},
                    Utf8Row{"aboveLastCodePoint", "\xf4\x90\x80\x80",
                            replacement + replacement + replacement + replacement},
                    Utf8Row{"overlongFourBytes", "\xf0\x80\x80\x80",
                            replacement + replacement + replacement + replacement},
                    Utf8Row{"lastCodePoint", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
                    Utf8Row{"lastBeforeSurrogates", "\xed\x9f\xbf", "\xed\x9f\xbf"},
                    Utf8Row{"deleteCharacter", "\x7f", "\x7f"}),
    test::RowName());

} // namespace
} // namespace fw
