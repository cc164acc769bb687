#include "core/model/AppConfig.h"
#include "core/rules/RegexCache.h"
#include "core/rules/RowName.h"
#include "core/rules/RuleIndex.h"

#include <gtest/gtest.h>
#include <string>

namespace fw {
namespace {

struct MatchCase {
    const char* name;
    RuleKind kind;
    std::string pattern;
    std::string url;
    bool expected;
};

void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.name; }

class RuleMatches : public testing::TestWithParam<MatchCase> {};

TEST_P(RuleMatches, AgainstUrl) {
    const MatchCase& c = GetParam();
    Rule rule;
    rule.kind = c.kind;
    rule.pattern = c.pattern;
    EXPECT_EQ(rule.matches(c.url, std::nullopt), c.expected) << c.pattern << " vs " << c.url;
    // The index must neither pass over a rule that matches nor take one that does not.
    MatchSubject link(c.url);
    const auto indexed = RuleIndex({rule}).firstMatch(std::span(&link, 1), std::nullopt, {});
    EXPECT_EQ(indexed.has_value(), c.expected) << "indexed: " << c.pattern << " vs " << c.url;
}

using K = RuleKind;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, RuleMatches, testing::Values(
    MatchCase{"DomainSelf", K::domain, "example.org", "https://example.org/a", true},
    MatchCase{"DomainCapitalHost", K::domain, "example.org", "https://EXAMPLE.ORG/a", true},
    MatchCase{"DomainCapitalPattern", K::domain, "Example.Org", "https://example.org/", true},
    MatchCase{"DomainSubdomain", K::domain, "example.org", "https://x.example.org/", true},
    MatchCase{"DomainDeepSubdomain", K::domain, "example.org", "https://a.b.example.org/", true},
    MatchCase{"DomainNotPrefix", K::domain, "example.org", "https://example.org.evil.com/", false},
    MatchCase{"DomainNeedsDot", K::domain, "example.org", "https://myexample.org/", false},
    MatchCase{"DomainTrailingDotHost", K::domain, "example.org", "https://example.org./", false},
    MatchCase{"DomainTrailingDotBoth", K::domain, "example.org.", "https://example.org./", true},
    MatchCase{"DomainIgnoresUserAndPort", K::domain, "example.org", "https://me:pw@example.org:8443/", true},
    MatchCase{"DomainNotInUserInfo", K::domain, "example.org", "https://example.org@evil.com/", false},
    MatchCase{"DomainNotInQuery", K::domain, "example.org", "https://evil.com/?example.org", false},
    MatchCase{"DomainFileUrl", K::domain, "", "file:///home/me/a.html", false},
    MatchCase{"DomainSpaceInPath", K::domain, "example.org", "https://example.org/a b", true},
    MatchCase{"DomainPipeInQuery", K::domain, "example.org", "https://grafana.example.org/d/x?var-host=a|b", true},
    MatchCase{"DomainBracesAndSecondHash", K::domain, "example.org", "https://example.org/s?q={x}#a#b", true},
    MatchCase{"DomainBadEscapeInQuery", K::domain, "example.org", "https://example.org/?off=50%", true},
    MatchCase{"DomainNotBehindBackslash", K::domain, "example.org", "https://evil.com\\@example.org/", false},
    MatchCase{"DomainSpaceInHost", K::domain, "example.org", "https://exa mple.org/", false},
    MatchCase{"DomainEmptyMatchesTrailingDot", K::domain, "", "https://example.org./", true},
    MatchCase{"DomainEmptyNotPlainHost", K::domain, "", "https://example.org/", false},
    MatchCase{"DomainDoubleDot", K::domain, ".org", "https://example..org/", true},
    MatchCase{"DomainWithPort", K::domain, "example.org:8080", "https://example.org:8080/", false},
    MatchCase{"DomainUnicodeAsWritten", K::domain, "b\u00FCcher.de", "https://shop.B\u00DCCHER.de/", true},
    MatchCase{"DomainNoIdnaConversion", K::domain, "b\u00FCcher.de", "https://xn--bcher-kva.de/", false},
    MatchCase{"DomainPercentEncodedHost", K::domain, "example.org", "https://ex%61mple.org/", true},
    MatchCase{"ExactSelf", K::exact, "example.org", "http://Example.org/", true},
    MatchCase{"ExactNoSubdomain", K::exact, "example.org", "https://x.example.org/", false},
    MatchCase{"ExactEmptyMatchesNoHost", K::exact, "", "file:///tmp/a", true},
    MatchCase{"ExactEmptyNotWithHost", K::exact, "", "https://example.org/", false},
    MatchCase{"ExactWithPort", K::exact, "example.org:8080", "https://example.org:8080/", false},
    MatchCase{"ExactCaretAndBrackets", K::exact, "example.org", "https://Example.org/C^2?a[]=1", true},
    MatchCase{"ExactIpv6WithoutBrackets", K::exact, "::1", "http://[::1]:8080/", true},
    MatchCase{"ContainsPath", K::contains, "/docs/", "https://example.org/Docs/start", true},
    MatchCase{"ContainsCaseBothSides", K::contains, "EXAMPLE.org/D", "https://example.ORG/docs", true},
    MatchCase{"ContainsScheme", K::contains, "https://", "HTTPS://example.org", true},
    MatchCase{"ContainsPort", K::contains, "example.org:8080", "https://example.org:8080/", true},
    MatchCase{"ContainsFileUrl", K::contains, "/tmp/", "file:///tmp/a", true},
    MatchCase{"ContainsEmptyNever", K::contains, "", "https://example.org/", false},
    MatchCase{"ContainsMissing", K::contains, "jira", "https://example.org/", false},
    MatchCase{"ContainsUnicodeCase", K::contains, "stra\u00DFe", "https://example.org/STRA\u00DFE", true},
    MatchCase{"RegexAnywhere", K::regex, "ticket-\\d+", "https://example.org/TICKET-42/x", true},
    MatchCase{"RegexNotAnchored", K::regex, "org/a", "https://example.org/a/b", true},
    MatchCase{"RegexAnchorsAsWritten", K::regex, "^example", "https://example.org/", false},
    MatchCase{"RegexFileUrl", K::regex, "^file:///tmp/", "file:///tmp/a", true},
    MatchCase{"RegexInvalid", K::regex, "[abc", "https://example.org/[abc", false},
    MatchCase{"RegexNoMatch", K::regex, "\\.pdf$", "https://example.org/a.html", false},
    MatchCase{"RegexLiteralAnyCase", K::regex, "TICKET-\\d", "https://example.org/ticket-4", true},
    MatchCase{"RegexFoldsLongS", K::regex, "/strasse", "https://example.org/\u017Ftrasse", true},
    MatchCase{"RegexFoldsKelvin", K::regex, "/kelvin", "https://example.org/\u212Aelvin", true},
    MatchCase{"RegexOptionalLetter", K::regex, "colou?r", "https://example.org/color", true},
    MatchCase{"RegexAlternation", K::regex, "abc|example", "https://example.org/", true},
    MatchCase{"RegexFreeSpacing", K::regex, "(?x) exa mple", "https://example.org/", true},
    MatchCase{"RegexQuoted", K::regex, "\\Qa.b\\E", "https://example.org/a.b", true}
), RowName());
// clang-format on

TEST(RegexValidity, ReportsWhetherAPatternCompiles) {
    EXPECT_TRUE(RegexCache::isValid("^https://(www\\.)?example\\.org/"));
    EXPECT_TRUE(RegexCache::isValid("\\p{L}+"));
    EXPECT_FALSE(RegexCache::isValid("[abc"));
    EXPECT_FALSE(RegexCache::isValid("(?<name"));
    EXPECT_FALSE(RegexCache::isValid("a{2,1}"));
}

TEST(RuleMatchesTest, DisabledRuleNeverMatches) {
    Rule rule;
    rule.kind = RuleKind::contains;
    rule.pattern = "example";
    rule.isEnabled = false;
    EXPECT_FALSE(rule.matches("https://example.org/", std::nullopt));
    rule.kind = RuleKind::regex;
    rule.pattern = ".*";
    EXPECT_FALSE(rule.matches("https://example.org/", std::nullopt));
}

TEST(RuleMatchesTest, SourceAppMustBeExactlyTheSender) {
    Rule rule;
    rule.kind = RuleKind::domain;
    rule.pattern = "example.org";
    rule.sourceApp = SourceApp{"org.gnome.Evolution", "Evolution"};
    const std::string url = "https://example.org/";
    EXPECT_TRUE(rule.matches(url, std::string("org.gnome.Evolution")));
    EXPECT_FALSE(rule.matches(url, std::nullopt));
    EXPECT_FALSE(rule.matches(url, std::string("org.gnome.evolution")));
    EXPECT_FALSE(rule.matches(url, std::string("org.gnome.Evolution2")));
    EXPECT_FALSE(rule.matches(url, std::string("")));

    rule.sourceApp.reset();
    EXPECT_TRUE(rule.matches(url, std::nullopt));
    EXPECT_TRUE(rule.matches(url, std::string("anything")));
}

TEST(RuleMatchesTest, CatastrophicRegexGivesUpInsteadOfStalling) {
    Rule rule;
    rule.kind = RuleKind::regex;
    rule.pattern = "(a+)+$";
    // Without the work bound this search would not finish in any useful time.
    const std::string url = "https://example.org/" + std::string(100'000, 'a') + "!";
    EXPECT_FALSE(rule.matches(url, std::nullopt));
    // The same expression still works on ordinary links.
    EXPECT_TRUE(rule.matches("https://example.org/aaa", std::nullopt));
}

TEST(RuleMatchesTest, HostileLinkTextIsHandled) {
    std::string huge = "https://example.org/" + std::string(100'000, 'x');
    huge += " \t\n\r\x01\x7f";
    huge += "\xC3\xA9\xE2\x80\xA8\xFF\xFE";
    huge += std::string(1, '\0') + "tail";
    Rule rule;
    rule.kind = RuleKind::contains;
    rule.pattern = "TAIL";
    EXPECT_TRUE(rule.matches(huge, std::nullopt));
    rule.kind = RuleKind::regex;
    rule.pattern = "\u00E9";
    EXPECT_TRUE(rule.matches(huge, std::nullopt));
    rule.pattern = "x{100000}";
    EXPECT_TRUE(rule.matches(huge, std::nullopt));
    // Browsers percent-encode the junk after the host and still open example.org.
    rule.kind = RuleKind::domain;
    rule.pattern = "example.org";
    EXPECT_TRUE(rule.matches(huge, std::nullopt));
    rule.pattern = "tail";
    EXPECT_FALSE(rule.matches(huge, std::nullopt));
}

TEST(RuleMatchesTest, IllFormedUtf8IsComparedAsWritten) {
    Rule rule;
    rule.kind = RuleKind::contains;
    rule.pattern = "A\xFF"
                   "B";
    EXPECT_TRUE(rule.matches("https://example.org/a\xFF"
                             "b",
                             std::nullopt));
    EXPECT_FALSE(rule.matches("https://example.org/a\xFE"
                              "b",
                              std::nullopt));
}

} // namespace
} // namespace fw
