/*
 * Checks which documents readConfig accepts and what values it makes of them. Most tests parse the
 * sample, change members of that JSON tree, dump it to text and read it through readOrFail. Some
 * then write the configuration again, to see which members survive and in what form. The shared
 * sample is never changed, since each test works on its own parsed copy.
 */
#include "core/config/ConfigJson.h"
#include "core/config/ConfigSamples.h"
#include "core/config/RowName.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

using json = nlohmann::json;

// Reports a read error as a test failure but does not end the test, because GoogleTest's ASSERT
// macros cannot be used in a function that returns a value. After a failed read the caller gets a
// default AppConfig.
AppConfig readOrFail(const std::string& text) {
    const ConfigReadResult result = readConfig(text);
    EXPECT_TRUE(result.error.empty()) << result.error;
    return result.config.value_or(AppConfig{});
}

json sampleDocument() { return json::parse(test::sampleText); }

TEST(ConfigRead, readsEveryFieldOfTheSample) {
    const ConfigReadResult result = readConfig(test::sampleText);
    // Has to stop the test on failure, since the next line dereferences the configuration.
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(*result.config, test::sampleConfig());
    EXPECT_TRUE(result.error.empty());
}

TEST(ConfigRead, nullOptionalsReadAsAbsentAndAreNotWrittenBack) {
    json document = sampleDocument();
    json& entry = document["entries"][0];
    entry["profileName"] = nullptr;
    // Erased where its neighbours are set to null, so both ways of being absent are covered. The
    // sample stores false here.
    entry.erase("removed");
    entry["style"]["imageFile"] = nullptr;
    document["rules"][0]["sourceApp"] = nullptr;

    const AppConfig config = readOrFail(document.dump());
    EXPECT_EQ(config.entries[0].profileName, std::nullopt);
    EXPECT_EQ(config.entries[0].removed, std::nullopt);
    EXPECT_EQ(config.entries[0].style.imageFile, std::nullopt);
    EXPECT_EQ(config.rules[0].sourceApp, std::nullopt);

    // Checked on the parsed output by key: a member written as null would still be contained and
    // fail the test.
    const json written = json::parse(writeConfig(config));
    const json& writtenEntry = written["entries"][0];
    EXPECT_FALSE(writtenEntry.contains("profileName"));
    EXPECT_FALSE(writtenEntry.contains("removed"));
    EXPECT_FALSE(writtenEntry["style"].contains("imageFile"));
    EXPECT_FALSE(written["rules"][0].contains("sourceApp"));
}

TEST(ConfigRead, linkOptionsAreOptionalAndWrittenOnlyWhenPresent) {
    // A file from before the options existed reads without them and writes back byte for byte.
    const AppConfig without = readOrFail(test::sampleText);
    EXPECT_EQ(without.links, std::nullopt);
    // With no links stored, linkOptions() falls back to a default LinkOptions.
    EXPECT_EQ(without.linkOptions(), LinkOptions{});
    EXPECT_EQ(writeConfig(without), test::sampleText);

    json document = sampleDocument();
    document["links"] = nullptr;
    EXPECT_EQ(readOrFail(document.dump()).links, std::nullopt);

    // The pairs form an object. The member later is unknown, so it must be ignored although the
    // two known ones are read strictly.
    document["links"] = {{"openDestination", true}, {"removeTrackingParameters", false}, {"later", 1}};
    const AppConfig with = readOrFail(document.dump());
    EXPECT_EQ(with.links, (LinkOptions{true, false}));
    const std::string text = writeConfig(with);
    // Fixes both the indentation and the place of links between entries and onMatch, which follows
    // from sorting the names. The unknown member cannot appear in the matched stretch.
    EXPECT_NE(text.find("  ],\n  \"links\": {\n    \"openDestination\": true,\n    "
                        "\"removeTrackingParameters\": false\n  },\n  \"onMatch\""),
              std::string::npos)
        << text;
    EXPECT_EQ(readOrFail(text), with);
}

TEST(ConfigRead, removedKeepsAllThreeStates) {
    json document = sampleDocument();
    document["entries"][0]["removed"] = false;
    document["entries"][1]["removed"] = true;
    const AppConfig config = readOrFail(document.dump());

    // Compared as an optional, because a stored false must stay distinct from an absent value even
    // though isRemoved() is false for it.
    EXPECT_EQ(config.entries[0].removed, std::optional<bool>(false));
    EXPECT_FALSE(config.entries[0].isRemoved());
    EXPECT_TRUE(config.entries[1].isRemoved());
    const json written = json::parse(writeConfig(config));
    EXPECT_EQ(written["entries"][0]["removed"], json(false));
    EXPECT_EQ(written["entries"][1]["removed"], json(true));
}

TEST(ConfigRead, ignoresUnknownMembersAtEveryLevel) {
    json document = sampleDocument();
    document["futureSetting"] = {{"a", 1}};
    document["appearance"]["blur"] = 0.5;
    document["entries"][0]["note"] = "x";
    document["entries"][0]["style"]["shadow"] = true;
    // A null under an unknown name is no second case, so the launch mode is still read as flag.
    // The extra _1 in the payload below is ignored likewise.
    document["entries"][1]["launchMode"]["comment"] = nullptr;
    document["entries"][1]["launchMode"]["flag"]["_1"] = "extra";
    document["rules"][0]["hits"] = 12;
    document["rules"][0]["sourceApp"]["pid"] = 42;

    EXPECT_EQ(readOrFail(document.dump()), test::sampleConfig());
}

TEST(ConfigRead, acceptsLowerCaseUuidAndWritesUpperCase) {
    json document = sampleDocument();
    document["rules"][1]["id"] = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
    const AppConfig config = readOrFail(document.dump());

    // Equality does not depend on the case the id was read in, and the text below shows that
    // writing restores upper case.
    EXPECT_EQ(config, test::sampleConfig());
    EXPECT_EQ(writeConfig(config), test::sampleText);
}

TEST(ConfigRead, integersAcceptIntegralNumbersOfAnyForm) {
    json document = sampleDocument();
    // What counts is the value, not the notation: 4.0 and 2e1 are floating point in JSON but
    // whole, so they read as 4 and 20, and negative zero reads as 0. The last row is exactly
    // INT64_MIN, which a double can represent, so it is still in range.
    const struct {
        json value;
        std::int64_t expected;
    } rows[] = {{json(4.0), 4},
                {json::parse("2e1"), 20},
                {json(-3), -3},
                {json(0), 0},
                {json::parse("-0.0"), 0},
                {json(INT64_MAX), INT64_MAX},
                {json(INT64_MIN), INT64_MIN},
                {json::parse("-9223372036854775808.0"), INT64_MIN}};
    for (const auto& row : rows) {
        document["appearance"]["columns"] = row.value;
        EXPECT_EQ(readOrFail(document.dump()).appearance.columns, row.expected) << row.value.dump();
    }
}

struct LaunchModeRow {
    std::string name;
    std::string text;
    LaunchMode expected;
};

class LaunchModeRead : public testing::TestWithParam<LaunchModeRow> {};

TEST_P(LaunchModeRead, readsTheOneKnownCase) {
    json document = sampleDocument();
    // Replaces the whole launch mode, which is chromiumProfile with "Profile 1" in the sample. No
    // row expects that value, so none can pass by leaving it in place.
    document["entries"][0]["launchMode"] = json::parse(GetParam().text);
    EXPECT_EQ(readOrFail(document.dump()).entries[0].launchMode, GetParam().expected);
}

// For plain, the object's contents do not matter, not even a directory of the wrong type. For
// flag, an empty string is a valid payload: present but empty is different from missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchModeRead,
    testing::Values(
        LaunchModeRow{"plain", R"({"plain": {}})", LaunchMode::plain()},
        LaunchModeRow{"plainWithUnknownMember", R"({"plain": {}, "note": 1})", LaunchMode::plain()},
        LaunchModeRow{"plainContentsIgnored", R"({"plain": {"_0": "x", "directory": 3}})",
                      LaunchMode::plain()},
        LaunchModeRow{"firefoxProfileFolder", R"({"firefoxProfileFolder": {"path": "/p/b.Work"}})",
                      LaunchMode::firefoxProfileFolder("/p/b.Work")},
        LaunchModeRow{"chromiumProfile", R"({"chromiumProfile": {"directory": "Profile 2"}})",
                      LaunchMode::chromiumProfile("Profile 2")},
        LaunchModeRow{"firefoxProfile", R"({"firefoxProfile": {"name": "default-esr"}})",
                      LaunchMode::firefoxProfile("default-esr")},
        LaunchModeRow{"flag", R"({"flag": {"_0": "--incognito"}})", LaunchMode::flag("--incognito")},
        LaunchModeRow{"emptyPayload", R"({"flag": {"_0": ""}})", LaunchMode::flag("")}),
    test::RowName());

TEST(ConfigRead, acceptsAnyJsonWhitespaceAndEscapes) {
    // Without an argument, dump() puts everything on one line with no spaces and leaves slashes
    // unescaped, quite unlike the stored form.
    const std::string compact = json::parse(test::sampleText).dump();
    EXPECT_EQ(readOrFail(compact), test::sampleConfig());

    json document = sampleDocument();
    std::string text = document.dump(8);
    const std::string plainSlash = "/usr/share/applications/chromium.desktop";
    const std::string escaped = R"(\u002Fusr\/share/applications/chr\u006fmium.desktop)";
    const std::string needle = "\"" + plainSlash + "\"";
    // Edited in the text because a parsed tree does not keep how a string was spelled. The search
    // succeeds because dump() leaves slashes bare, and the quotes make it match the complete
    // value.
    text.replace(text.find(needle), needle.size(), "\"" + escaped + "\"");
    EXPECT_EQ(readOrFail(text), test::sampleConfig());
}

} // namespace
} // namespace fw
