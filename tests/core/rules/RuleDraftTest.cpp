#include "core/rules/RuleDraft.h"

#include "RowName.h"
#include "RuleFixtures.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

struct DraftCase {
    const char* name;
    std::string pattern;
    RuleKind kind;
    std::optional<std::string> targetID;
    bool hasAvailableTarget;
    bool canAdd;
    bool invalidRegex;
    std::string storedPattern; // when it can be added
};

class RuleDraftTable : public testing::TestWithParam<DraftCase> {};

TEST_P(RuleDraftTable, decidesWhetherItCanBeAddedAndWhatIsStored) {
    const DraftCase& c = GetParam();
    const RuleDraft draft{c.pattern, c.kind, c.targetID, std::nullopt};
    EXPECT_EQ(draft.canAdd(c.hasAvailableTarget), c.canAdd);
    EXPECT_EQ(draft.hasInvalidRegex(), c.invalidRegex);
    const std::optional<std::string> first =
        c.hasAvailableTarget ? std::optional<std::string>("first") : std::nullopt;
    const std::optional<Rule> made = draft.rule(Uuid::random(), first);
    ASSERT_EQ(made.has_value(), c.canAdd);
    if (made) {
        EXPECT_EQ(made->pattern, c.storedPattern);
        EXPECT_EQ(made->targetID, c.targetID.value_or("first"));
        EXPECT_TRUE(made->isEnabled);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drafts, RuleDraftTable,
    testing::Values(
        DraftCase{"fullAddressKeepsLowerCasedHost", "https://Docs.Example.COM/a/b?c", RuleKind::domain,
                  std::nullopt, true, true, false, "docs.example.com"},
        DraftCase{"emptyCannotBeAdded", "   ", RuleKind::contains, std::nullopt, true, false, false, ""},
        DraftCase{"invalidRegexRefused", "([a-z", RuleKind::regex, std::nullopt, true, false, true, ""},
        DraftCase{"regexTrimmedWhenStored", "  ^https://x\\.org/  ", RuleKind::regex, std::nullopt, true,
                  true, false, "^https://x\\.org/"},
        DraftCase{"brokenTextIsNoErrorForOtherKinds", "([a-z", RuleKind::contains, std::nullopt, true, true,
                  false, "([a-z"},
        DraftCase{"noTargetAtAll", "example.org", RuleKind::exact, std::nullopt, false, false, false, ""},
        DraftCase{"chosenTargetWithoutAvailableOnes", "example.org", RuleKind::exact, std::string("gone"),
                  false, true, false, "example.org"}),
    RowName());

TEST(RuleDraft, keepsItsSourceApp) {
    const RuleDraft draft{"example.org", RuleKind::domain, std::nullopt,
                          SourceApp{"org.gnome.Terminal", "Terminal"}};
    const std::optional<Rule> made = draft.rule(Uuid::random(), "firefox");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->sourceApp, (SourceApp{"org.gnome.Terminal", "Terminal"}));
}

TEST(RuleDraft, testLinkLosesOnlySpacesAndTabs) {
    EXPECT_EQ(trimmedTestLink(" \thttps://a.org/ \t"), "https://a.org/");
    EXPECT_EQ(trimmedTestLink("\nhttps://a.org/\n"), "\nhttps://a.org/\n");
    EXPECT_EQ(trimmedTestLink("   "), "");
}

TEST(RuleDraft, runningApplicationsBecomeSourcesWhenRegularAndNotOurOwn) {
    const std::string own = "app.forkwright.Forkwright";
    EXPECT_EQ(sourceAppForRunning("org.gnome.Terminal", "Terminal", true, own),
              (SourceApp{"org.gnome.Terminal", "Terminal"}));
    EXPECT_EQ(sourceAppForRunning("slack", "", true, own), (SourceApp{"slack", "slack"}))
        << "named by its ID";
    EXPECT_EQ(sourceAppForRunning("helper", "Helper", false, own), std::nullopt);
    EXPECT_EQ(sourceAppForRunning(own, "Forkwright", true, own), std::nullopt);
    EXPECT_EQ(sourceAppForRunning("", "Nameless", true, own), std::nullopt);
}

TEST(RuleDraft, knownAppsAreUniqueAndSortedByNameIgnoringCase) {
    Rule fromMail = test::rule(RuleKind::domain, "a.org", "x");
    fromMail.sourceApp = SourceApp{"thunderbird", "Thunderbird"};
    Rule fromTerminal = test::rule(RuleKind::domain, "b.org", "x");
    fromTerminal.sourceApp = SourceApp{"org.gnome.Terminal", "terminal (rule)"};
    const std::vector<SourceApp> chosen = {{"org.gnome.Terminal", "Terminal (chosen)"}, {"emacs", "Emacs"}};
    const std::vector<SourceApp> running = {
        {"thunderbird", "Thunderbird (running)"}, {"slack", "Slack"}, {"zed", "ärger"}, {"alpha", "Alpha"}};
    const std::vector<SourceApp> apps = knownApps({fromMail, fromTerminal}, chosen, running);
    std::vector<std::string> names;
    for (const SourceApp& app : apps) names.push_back(app.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "ärger", "Emacs", "Slack", "terminal (rule)",
                                               "Thunderbird"}));
}

} // namespace
} // namespace fw
