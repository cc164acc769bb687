#include "core/rules/RegexCache.h"
#include "core/rules/RegexLiteral.h"
#include "core/rules/Router.h"
#include "core/rules/RowName.h"
#include "core/rules/RuleFixtures.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace fw {
namespace {

struct LiteralCase {
    const char* name;
    std::string pattern;
    std::string literal;
};

void PrintTo(const LiteralCase& c, std::ostream* out) { *out << c.name; }

class RegexLiteralOf : public testing::TestWithParam<LiteralCase> {};

TEST_P(RegexLiteralOf, Pattern) { EXPECT_EQ(requiredRegexLiteral(GetParam().pattern), GetParam().literal); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RegexLiteralOf, testing::Values(
    LiteralCase{"Plain", "Example", "example"},
    LiteralCase{"LongestRun", "^https://(www\\.)?tracker7\\.example\\.org/issue/\\d+", "tracker7.example.org/issue/"},
    LiteralCase{"EscapedPunctuation", "a\\.b\\/c", "a.b/c"},
    LiteralCase{"OptionalLastLetter", "colou?r", "colo"},
    LiteralCase{"StarDropsLetter", "abcd*x", "abc"},
    LiteralCase{"PlusKeepsLetter", "abc+x", "abc"},
    LiteralCase{"LazyAndPossessive", "abc*?de++f", "ab"},
    LiteralCase{"IntervalDropsLetter", "abc{2}xy", "ab"},
    LiteralCase{"IntervalWithGroupInside", "ab{(c|d)}xyz", ""},
    LiteralCase{"SetSkipped", "[a-z]+\\.example\\.com", ".example.com"},
    LiteralCase{"SetWithBracketFirstGivesUp", "[]a]bcdef", ""},
    LiteralCase{"NestedSetStops", "abc[[a-z]&&[^q]]defgh", "abc"},
    LiteralCase{"GroupSkipped", "(abc|def)ghij", "ghij"},
    LiteralCase{"GroupWithSetHoldingParen", "([)])abc", "abc"},
    LiteralCase{"TopLevelAlternation", "abcdef|x", ""},
    LiteralCase{"AlternationAfterStop", "abcdef\\d|x", ""},
    LiteralCase{"InlineFlagsStop", "abc(?x) d e f g", "abc"},
    LiteralCase{"InlineFlagsWithAlternationLater", "abc(?i)def|x", ""},
    LiteralCase{"QuotedStops", "ab\\Qcdefgh\\E", "ab"},
    LiteralCase{"EscapeWithLetterStops", "abc\\x41def", "abc"},
    LiteralCase{"BackReferenceStops", "(a)bc\\1", "bc"},
    LiteralCase{"NonAsciiBreaksRun", "ab\u00E9+cd", "ab"},
    LiteralCase{"EscapedNonAsciiStops", "ab\\\u00E9cdef", "ab"},
    LiteralCase{"WildcardOnly", ".*", ""},
    LiteralCase{"Empty", "", ""}
), RowName());
// clang-format on

// Random patterns built from the constructs that make literal finding hard.
std::string randomPattern(std::mt19937& random, int depth = 0) {
    static const std::vector<std::string> atoms = {
        "a",        "b",         "c",        "A",       "B",       ".",
        "-",        "/",         " ",        "#",       "\\.",     "\\d",
        "\\w",      "\\b",       "\\Qa.\\E", "\\x61",   "\\u0062", "\\N{LATIN SMALL LETTER A}",
        "\\p{L}",   "[ab]",      "[^a]",     "[]a]",    "[a-c]",   "[[ab]c]",
        "[a&&[b]]", "[:alpha:]", "(?i)",     "(?-i)",   "(?x)",    "(?#c|d)",
        "^",        "$",         "|",        "\u00E9",  "\u017F",  "\u212A",
        "\\|",      "{|}",       "\\1",      "(?:",     "(",       ")",
        "(?=a)",    "(?!b)",     "(?<=a)",   "(?<n>a)", "]",       "}",
    };
    static const std::vector<std::string> quantifiers = {"",      "",     "",   "*",  "?",  "+",  "{2}",
                                                         "{0,1}", "{1,}", "*?", "++", "??", "{0}"};
    std::string pattern;
    const int length = std::uniform_int_distribution<int>(1, 8)(random);
    for (int i = 0; i < length; ++i) {
        const auto pick = std::uniform_int_distribution<std::size_t>(0, atoms.size() + 2)(random);
        if (pick >= atoms.size() && depth < 2) {
            pattern += (pick == atoms.size() ? "(" : "(?:") + randomPattern(random, depth + 1) + ")";
        } else {
            pattern += atoms[pick % atoms.size()];
        }
        pattern += quantifiers[std::uniform_int_distribution<std::size_t>(0, quantifiers.size() - 1)(random)];
    }
    return pattern;
}

std::string randomText(std::mt19937& random, bool asciiOnly) {
    static const std::vector<std::string> pieces = {"a", "b", "c", "A",      "B",      "C",
                                                    ".", "-", "/", " ",      "#",      "1",
                                                    "|", "]", "}", "\u00E9", "\u017F", "\u212A"};
    const std::size_t last = asciiOnly ? 14 : pieces.size() - 1;
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, 10)(random);
    for (int i = 0; i < length; ++i)
        text += pieces[std::uniform_int_distribution<std::size_t>(0, last)(random)];
    return text;
}

std::u16string utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::string asciiLowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

TEST(RegexLiteralProperty, EveryAsciiTextTheExpressionFindsHoldsTheLiteral) {
    std::mt19937 random(20261216);
    int checked = 0;
    for (int round = 0; round < 4000; ++round) {
        const std::string pattern = randomPattern(random);
        const std::string literal = requiredRegexLiteral(pattern);
        if (literal.empty() || !RegexCache::isValid(pattern)) continue;
        // Texts around the literal in several letter cases, and random ones.
        std::vector<std::string> texts;
        for (int i = 0; i < 12; ++i) texts.push_back(randomText(random, true));
        texts.push_back(literal);
        for (int i = 0; i < 12; ++i)
            texts.push_back(randomText(random, true) + "ABab" + randomText(random, true));
        for (const std::string& text : texts) {
            if (!RegexCache::finds(pattern, utf16(text))) continue;
            ++checked;
            EXPECT_NE(asciiLowered(text).find(literal), std::string::npos)
                << "pattern " << pattern << " found in " << text << " without " << literal;
        }
    }
    // The generator must actually exercise found matches.
    EXPECT_GT(checked, 500);
}

// A random rule list over a small vocabulary of hosts and texts, so that many rules match.
AppConfig randomConfig(std::mt19937& random) {
    static const std::vector<std::string> hosts = {"example.org",
                                                   "docs.example.org",
                                                   "Example.ORG",
                                                   "org",
                                                   "",
                                                   "a.b.example.org",
                                                   "example.org.",
                                                   ".org",
                                                   "b\u00FCcher.de",
                                                   "B\u00DCCHER.DE",
                                                   "xn--bcher-kva.de"};
    static const std::vector<std::string> texts = {"/docs/", "DOCS", "example",  "a.b", "ticket-",
                                                   "\u00DF", "",     "https://", "?q=", "\u017F"};
    static const std::vector<std::string> regexes = {"ticket-\\d+", "^https://(www\\.)?example\\.org/",
                                                     "DOCS/(a|b)",  "colou?r",
                                                     "a|docs",      "[",
                                                     "(?i)EXAMPLE", "\\.org/$",
                                                     "ex.mple",     "strasse",
                                                     "b\u00FCcher", "kelvin",
                                                     "q=\\w*",      "(?x) d o c s",
                                                     "example\\."};
    AppConfig config;
    for (const char* id : {"one", "two", "three", "gone"}) config.entries.push_back(test::entry(id));
    const int count = std::uniform_int_distribution<int>(0, 40)(random);
    auto pick = [&](const auto& list) {
        return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)];
    };
    for (int i = 0; i < count; ++i) {
        const auto kind = static_cast<RuleKind>(std::uniform_int_distribution<int>(0, 3)(random));
        std::string pattern = kind == RuleKind::regex        ? pick(regexes)
                              : (kind == RuleKind::contains) ? pick(texts)
                                                             : pick(hosts);
        static const std::vector<std::string> targets = {"one", "two", "three", "gone", "no-such-entry"};
        Rule rule = test::rule(kind, pattern, pick(targets));
        rule.isEnabled = std::uniform_int_distribution<int>(0, 5)(random) != 0;
        if (std::uniform_int_distribution<int>(0, 4)(random) == 0)
            rule.sourceApp = SourceApp{pick(std::vector<std::string>{"org.gnome.Evolution", "mail"}), "Mail"};
        config.rules.push_back(rule);
    }
    return config;
}

std::string randomUrl(std::mt19937& random) {
    static const std::vector<std::string> starts = {"https://", "HTTP://", "file://", "https://me@"};
    static const std::vector<std::string> hosts = {"example.org",
                                                   "docs.example.org",
                                                   "EXAMPLE.org",
                                                   "org",
                                                   "a.b.example.org",
                                                   "example.org.",
                                                   "x.org",
                                                   "example..org",
                                                   "shop.b\u00FCcher.de",
                                                   "xn--bcher-kva.de",
                                                   ""};
    static const std::vector<std::string> paths = {
        "/",      "/docs/a",         "/Ticket-12",    "/colour",
        "/color", "/?q=stra\u00DFe", "/\u017Ftrasse", "/\u212Aelvin",
        "/a b",   ":8080/x",         "/DOCS/b",       ""};
    auto pick = [&](const auto& list) {
        return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)];
    };
    return pick(starts) + pick(hosts) + pick(paths);
}

TEST(RuleIndexAgreement, RandomRuleListsGiveTheOrderedWalksAnswer) {
    std::mt19937 random(1612);
    const EntryAvailability available = [](const Entry& e) { return e.id != "gone"; };
    int matched = 0;
    for (int round = 0; round < 1500; ++round) {
        const AppConfig config = randomConfig(random);
        const RuleIndex index(config.rules);
        for (int i = 0; i < 8; ++i) {
            const std::string url = randomUrl(random);
            const std::optional<std::string> source =
                std::vector<std::optional<std::string>>{std::nullopt, "org.gnome.Evolution", "mail"}[i % 3];
            const auto walked = Router::firstMatch(url, source, config, available);
            ASSERT_EQ(Router::firstMatch(url, source, config, index, available), walked)
                << "url " << url << " round " << round;
            matched += walked.has_value();
        }
    }
    // Both answers occur often enough for the comparison to mean something.
    EXPECT_GT(matched, 1500);
    EXPECT_LT(matched, 1500 * 8 - 1500);
}

TEST(RuleIndexAgreement, AnyOfSeveralLinksDecidesInListOrder) {
    const std::vector<Rule> rules = {test::rule(RuleKind::contains, "/later", "one"),
                                     test::rule(RuleKind::domain, "dest.org", "two"),
                                     test::rule(RuleKind::regex, "wrap\\.org/go", "three")};
    const RuleIndex index(rules);
    std::vector<MatchSubject> links{MatchSubject("https://wrap.org/go?u=x"),
                                    MatchSubject("https://www.dest.org/later")};
    EXPECT_EQ(index.firstMatch(links, std::nullopt, {}), 0u);
    // Refused rules pass the decision on to the next one that matches either link.
    EXPECT_EQ(index.firstMatch(links, std::nullopt, [](std::size_t i) { return i != 0; }), 1u);
    EXPECT_EQ(index.firstMatch(links, std::nullopt, [](std::size_t i) { return i == 2; }), 2u);
    EXPECT_EQ(index.firstMatch(links, std::nullopt, [](std::size_t) { return false; }), std::nullopt);
    EXPECT_EQ(index.firstMatch(std::span(links).first(1), std::nullopt, {}), 2u);
}

} // namespace
} // namespace fw
