/*
 * Checks how Router turns a link, an optional source application and the configured rules into a
 * match and then a decision. Rules are tried in list order, and the first one that matches and
 * whose target entry exists and is available wins. The fixture holds three entries and an
 * availability check, and the tests swap the rules in between calls. A last table covers
 * rememberableHost, which works on the link alone.
 */
#include "core/rules/Router.h"

#include "core/rules/RowName.h"
#include "core/rules/RuleFixtures.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fw {
namespace {

using test::entry;
using test::rule;

class RouterFixture : public testing::Test {
protected:
    RouterFixture() {
        config.entries = {entry("chromium"), entry("firefox"), entry("gone")};
        // Firefox is hidden and removed but still available, which separates those flags from
        // availability. The entry named gone is the one that counts as unavailable.
        config.entries[1].isVisible = false;
        config.entries[1].removed = true;
    }

    // Every case is asked of the ordered walk and of the index, which must agree.
    std::optional<RouteMatch> match(const std::string& url,
                                    std::optional<std::string> source = std::nullopt) {
        auto walked = Router::firstMatch(url, source, config, available);
        // The index is rebuilt on each call, so a test may replace config.rules between matches
        // without leaving a stale index behind.
        EXPECT_EQ(Router::firstMatch(url, source, config, RuleIndex(config.rules), available), walked);
        return walked;
    }

    AppConfig config;
    std::set<std::string> missing{"/apps/gone"};
    // Reads missing when it is called rather than when it is created, and captures this, so it is
    // only valid while the fixture lives.
    EntryAvailability available = [this](const Entry& e) { return !missing.contains(e.appPath); };
};

TEST_F(RouterFixture, FirstQualifyingRuleWinsOverMoreSpecificLaterOne) {
    config.rules = {rule(RuleKind::domain, "example.org", "chromium"),
                    rule(RuleKind::exact, "docs.example.org", "firefox")};
    const auto found = match("https://docs.example.org/");
    ASSERT_TRUE(found);
    // The exact rule is the closer fit for docs.example.org, but a domain rule also covers
    // subdomains and this one comes first.
    EXPECT_EQ(found->index, 0u);
    EXPECT_EQ(found->entry, config.entries[0]);
}

TEST_F(RouterFixture, PassesOverMissingAndUnavailableTargets) {
    // The first rule names an id that isn't in the list, the second an unavailable entry, and the
    // third has a pattern that doesn't compile. Each is passed over without ending the search,
    // which leaves index 3.
    config.rules = {rule(RuleKind::contains, "example", "no-such-id"),
                    rule(RuleKind::contains, "example", "gone"), rule(RuleKind::regex, "(", "chromium"),
                    rule(RuleKind::contains, "example", "firefox")};
    const auto found = match("https://example.org/");
    ASSERT_TRUE(found);
    // Hidden and removed entries are still valid targets.
    EXPECT_EQ(found->index, 3u);
    EXPECT_EQ(found->entry.id, "firefox");
}

// The destination is percent-encoded inside the url parameter, so patterns such as github.com/org
// can't match the wrapper's raw text; they need the decoded destination.
const std::string safeLinkToGitHub = "https://eur01.safelinks.protection.outlook.com/"
                                     "?url=https%3A%2F%2Fgithub.com%2Forg%2Frepo&data=05%7C02&reserved=0";

TEST_F(RouterFixture, RulesSeeThroughLinkWrappers) {
    // Each kind of rule matches the destination behind the wrapper.
    for (const auto& [kind, pattern] :
         std::vector<std::pair<RuleKind, std::string>>{{RuleKind::domain, "github.com"},
                                                       {RuleKind::exact, "github.com"},
                                                       {RuleKind::contains, "github.com/org"},
                                                       {RuleKind::regex, "^https://github\\.com/"}}) {
        // The first rule matches neither wrapper nor destination, so index 1 shows that the rule
        // under test decided.
        config.rules = {rule(RuleKind::domain, "example.org", "firefox"), rule(kind, pattern, "chromium")};
        const auto found = match(safeLinkToGitHub);
        ASSERT_TRUE(found) << pattern;
        EXPECT_EQ(found->index, 1u);
    }
    // The wrapper itself still matches too, and the earlier rule keeps deciding.
    config.rules = {rule(RuleKind::domain, "outlook.com", "firefox"),
                    rule(RuleKind::domain, "github.com", "chromium")};
    // Both rules match, one the wrapper and one the destination. List order settles it: after the
    // swap below, index 0 wins again with the other rule.
    EXPECT_EQ(match(safeLinkToGitHub)->index, 0u);
    config.rules = {rule(RuleKind::domain, "github.com", "chromium"),
                    rule(RuleKind::domain, "outlook.com", "firefox")};
    EXPECT_EQ(match(safeLinkToGitHub)->index, 0u);
    // A source limit still applies to the destination.
    config.rules = {rule(RuleKind::domain, "github.com", "chromium")};
    config.rules[0].sourceApp = SourceApp{"org.gnome.Evolution", "Evolution"};
    EXPECT_FALSE(match(safeLinkToGitHub, "thunderbird"));
    EXPECT_TRUE(match(safeLinkToGitHub, "org.gnome.Evolution"));
}

TEST_F(RouterFixture, NothingQualifies) {
    // The first rule matches the link but its target is unavailable; the second has an available
    // target but another domain. Both conditions have to hold for the same rule.
    config.rules = {rule(RuleKind::contains, "example", "gone"),
                    rule(RuleKind::domain, "other.org", "chromium")};
    EXPECT_FALSE(match("https://example.org/"));
    config.rules.clear();
    EXPECT_FALSE(match("https://example.org/"));
}

TEST_F(RouterFixture, SourceLimitedRuleIsSkippedForOtherSources) {
    Rule fromMail = rule(RuleKind::domain, "example.org", "firefox");
    fromMail.sourceApp = SourceApp{"org.gnome.Evolution", "Evolution"};
    config.rules = {fromMail, rule(RuleKind::domain, "example.org", "chromium")};
    EXPECT_EQ(match("https://example.org/", "org.gnome.Evolution")->index, 0u);
    EXPECT_EQ(match("https://example.org/", "org.kde.kmail2")->index, 1u);
    // An unknown source doesn't satisfy a source limit, so the limited rule is skipped here as
    // well.
    EXPECT_EQ(match("https://example.org/")->index, 1u);
}

// The nested repeats can split the run of letters in a huge number of ways, and the final
// exclamation mark makes every one of them fail. Matching has to give up at its bound and count as
// no match, so the contains rule at index 1 still gets its turn.
TEST_F(RouterFixture, BacktrackingRegexHitsItsBoundAndLaterRulesDecide) {
    config.rules = {rule(RuleKind::regex, "(a+)+$", "firefox"),
                    rule(RuleKind::contains, "example", "chromium")};
    const auto found = match("https://example.org/" + std::string(50'000, 'a') + "!");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->index, 1u);
}

TEST_F(RouterFixture, DecisionFollowsOnMatchSetting) {
    config.rules = {rule(RuleKind::domain, "example.org", "chromium")};
    const std::string url = "https://example.org/";

    config.onMatch = OnMatch::openNow;
    // The last argument, when true, shows the picker without a preselected entry and without a
    // match, even for a link that a rule covers. False lets the rules decide.
    auto result = Router::decide(url, std::nullopt, config, available, false);
    EXPECT_EQ(result.decision, RouteDecision::openEntry("chromium"));
    ASSERT_TRUE(result.match);
    EXPECT_EQ(result.match->index, 0u);

    config.onMatch = OnMatch::preselect;
    result = Router::decide(url, std::nullopt, config, available, false);
    // The same match now only preselects the entry in the picker instead of opening it.
    EXPECT_EQ(result.decision, RouteDecision::showPicker("chromium"));

    result = Router::decide(url, std::nullopt, config, available, true);
    EXPECT_EQ(result.decision, RouteDecision::showPicker());
    EXPECT_FALSE(result.match);

    // With no matching rule, the result is the plain picker whatever onMatch says.
    result = Router::decide("https://other.org/", std::nullopt, config, available, false);
    EXPECT_EQ(result.decision, RouteDecision::showPicker());
    EXPECT_FALSE(result.match);
}

struct HostCase {
    const char* name;
    std::string url;
    std::optional<std::string> expected;
};

void PrintTo(const HostCase& c, std::ostream* out) { *out << c.name; }

class RememberableHost : public testing::TestWithParam<HostCase> {};

TEST_P(RememberableHost, Of) { EXPECT_EQ(Router::rememberableHost(GetParam().url), GetParam().expected); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RememberableHost, testing::Values(
    HostCase{"Plain", "https://example.org/a", "example.org"},
    HostCase{"Www", "https://www.example.org/a", "example.org"},
    HostCase{"WwwCapitals", "https://WWW.Example.ORG/a", "example.org"},
    HostCase{"OnlyOneWww", "https://www.www.example.org/", "www.example.org"},
    HostCase{"WwwInside", "https://docs.www.example.org/", "docs.www.example.org"},
    HostCase{"ExactlyWww", "https://www./", ""},
    HostCase{"PortAndUser", "https://me@www.example.org:8080/", "example.org"},
    HostCase{"BracesInQuery", "https://www.example.org/search?q={x}", "example.org"},
    HostCase{"PipeInQuery", "https://grafana.example.org/d/x?var-host=a|b", "grafana.example.org"},
    HostCase{"InvalidHost", "https://a|b.example.org/", std::nullopt},
    HostCase{"FileUrl", "file:///tmp/a.html", std::nullopt},
    HostCase{"NoHost", "mailto:me@example.org", std::nullopt},
    HostCase{"Unparsable", "https://exa mple.org/", std::nullopt},
    HostCase{"Empty", "", std::nullopt}
), RowName());
// clang-format on

} // namespace
} // namespace fw
