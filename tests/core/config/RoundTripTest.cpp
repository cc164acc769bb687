/*
 * Generates 400 configurations, writes each, reads it back and requires an equal object and
 * identical text on a second write. Two things drive the generator: the round number steps through
 * the enumerations, and one random engine, whose state runs on from round to round, supplies the
 * rest. Adding, removing or reordering a draw therefore changes the values that come after it.
 */
#include "core/config/ConfigJson.h"

#include <gtest/gtest.h>
#include <random>

namespace fw {
namespace {

// Builds configurations from a seeded engine: texts mixing slashes, backslashes, quotes, non-ASCII and
// control characters; every enumeration case (cycled, so each appears); optionals present or absent.
class ConfigGenerator {
public:
    explicit ConfigGenerator(unsigned seed)
        : engine_(seed) {}

    AppConfig make(std::size_t round) {
        AppConfig config;
        config.version = integer();
        config.onMatch = cycle<OnMatch>(round, 2);
        // Braced lists are evaluated from left to right, so the draws happen in a fixed order. The
        // offsets keep the enumerations out of step: round 0 gives layout 0, size 1 and theme 2.
        config.appearance = {cycle<PickerLayout>(round, 3),
                             cycle<IconSize>(round + 1, 3),
                             integer(),
                             integer(),
                             flip(),
                             flip(),
                             flip(),
                             flip(),
                             cycle<PickerPosition>(round, 3),
                             cycle<PickerTheme>(round + 2, 3)};
        // Gives 0 to 5 entries, so empty lists occur as well. Passing round + i makes neighbouring
        // entries use different enumeration cases.
        const std::size_t entryCount = pick(6);
        for (std::size_t i = 0; i < entryCount; ++i) config.entries.push_back(entry(round + i));
        const std::size_t ruleCount = pick(6);
        for (std::size_t i = 0; i < ruleCount; ++i) config.rules.push_back(rule(round + i));
        if (flip()) config.links = LinkOptions{flip(), flip()};
        return config;
    }

private:
    // The cast is unchecked: count must match the number of enumerators, and these must run from 0
    // without gaps. With a count of 3, round 4 gives case 1. A new enumerator is generated only
    // once the count at the call is raised.
    template <typename Enum> static Enum cycle(std::size_t round, std::size_t count) {
        return static_cast<Enum>(round % count);
    }

    // The distribution includes both ends, hence the minus one. The argument must be at least 1,
    // as 0 would wrap around to a huge bound.
    std::size_t pick(std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(engine_);
    }
    bool flip() { return pick(2) == 1; }

    std::int64_t integer() {
        // 2^53 + 1 is the first positive integer a double cannot hold, so it exposes any detour
        // through floating point. Half of the draws come from these edges, the others from the
        // full 64-bit range.
        static constexpr std::int64_t edges[] = {0,         1,         -1,        3,
                                                 INT64_MAX, INT64_MIN, 1LL << 53, (1LL << 53) + 1};
        if (flip()) return edges[pick(std::size(edges))];
        return static_cast<std::int64_t>(engine_());
    }

    std::string text() {
        static const char* const pieces[] = {"/",
                                             "\\",
                                             "\"",
                                             "\\/",
                                             "//",
                                             "a",
                                             "Z",
                                             "0",
                                             " ",
                                             "\xc3\xa9",
                                             "\xe6\x97\xa5",
                                             "\xf0\x9f\x98\x80",
                                             "\xc2\xb7",
                                             "\x01",
                                             "\n",
                                             "\t",
                                             "\x7f",
                                             "\x1f",
                                             "{}",
                                             "[",
                                             ":",
                                             "\\u0041",
                                             "#"};
        std::string result;
        const std::size_t count = pick(8);
        for (std::size_t i = 0; i < count; ++i) result += pieces[pick(std::size(pieces))];
        // Added separately, since appending a C string stops at its terminating NUL and no piece
        // could carry one.
        if (pick(8) == 0) result.push_back('\0');
        return result;
    }

    std::optional<std::string> maybeText() {
        if (flip()) return text();
        return std::nullopt;
    }

    EntryStyle style(std::size_t round) {
        return {text(), text(), text(), text(), cycle<IconMode>(round, 3), maybeText()};
    }

    LaunchMode launchMode(std::size_t round) {
        const auto kind = cycle<LaunchMode::Kind>(round, 5);
        // The stored form of plain has no room for a payload, so a text given here would be lost
        // and the configurations would differ.
        return {kind, kind == LaunchMode::Kind::plain ? std::string() : text()};
    }

    Entry entry(std::size_t round) {
        Entry entry;
        entry.id = text();
        entry.bundleID = text();
        entry.appPath = text();
        entry.browserName = text();
        entry.profileName = maybeText();
        entry.family = cycle<BrowserFamily>(round, 4);
        entry.launchMode = launchMode(round);
        entry.style = style(round);
        entry.defaultStyle = style(round + 1);
        entry.isVisible = flip();
        entry.isCustom = flip();
        // Cycled with the round so that absent, false and true each turn up.
        static const std::optional<bool> removedStates[] = {std::nullopt, false, true};
        entry.removed = removedStates[round % 3];
        return entry;
    }

    Rule rule(std::size_t round) {
        Rule rule;
        // Comes from Uuid and not from engine_, so it takes no draw from the sequence.
        rule.id = Uuid::random();
        rule.pattern = text();
        rule.kind = cycle<RuleKind>(round, 4);
        rule.targetID = text();
        if (flip()) rule.sourceApp = SourceApp{text(), text()};
        rule.isEnabled = flip();
        return rule;
    }

    std::mt19937_64 engine_;
};

TEST(ConfigRoundTrip, writeThenReadGivesEqualConfigAndStableText) {
    constexpr unsigned seed = 20261216;
    ConfigGenerator generator(seed);
    // To see a later round again, the earlier ones must be generated first, since each leaves the
    // engine in a new state.
    for (std::size_t round = 0; round < 400; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        const AppConfig config = generator.make(round);
        const std::string text = writeConfig(config);

        const ConfigReadResult back = readConfig(text);
        // Ends the test at the first bad round and protects the dereferences below.
        ASSERT_TRUE(back) << back.error << "\n" << text;
        ASSERT_EQ(*back.config, config) << text;
        ASSERT_EQ(writeConfig(*back.config), text);
        ASSERT_EQ(dumpJson(toJson(config)) + "\n", text) << "toJson disagrees with the file form";
        // Both searches must stop at the same place, which holds only if the first colon after a
        // member name is followed by a space.
        ASSERT_EQ(text.find("\":"), text.find("\": ")) << "member separator";
        // Looking one character back is always possible, because the text starts with a brace and
        // not with a slash.
        for (std::size_t slash = text.find('/'); slash != std::string::npos;
             slash = text.find('/', slash + 1))
            ASSERT_EQ(text[slash - 1], '\\') << "unescaped slash at " << slash << "\n" << text;
    }
}

} // namespace
} // namespace fw
