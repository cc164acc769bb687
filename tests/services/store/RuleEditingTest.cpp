#include "StoreFixture.h"

namespace fw::testing {
namespace {

class RuleEditingTest : public StoreTest {
protected:
    ConfigStore& openWithRules(const std::vector<std::string>& patterns) {
        AppConfig config;
        for (const std::string& pattern : patterns) config.rules.push_back(makeRule(pattern, "A"));
        return openWith(config);
    }

    static std::vector<std::string> patterns(const ConfigStore& store) {
        std::vector<std::string> result;
        for (const Rule& rule : store.config().rules) result.push_back(rule.pattern);
        return result;
    }
};

TEST_F(RuleEditingTest, MoveRuleBeforeAndBy) {
    ConfigStore& store = openWithRules({"a", "b", "c", "d"});
    const auto idOf = [&](std::size_t i) { return store.config().rules[i].id; };

    store.moveRule(idOf(3), idOf(0));
    EXPECT_EQ(patterns(store), (std::vector<std::string>{"d", "a", "b", "c"}));
    store.moveRule(idOf(0), Uuid::random());
    EXPECT_EQ(patterns(store), (std::vector<std::string>{"a", "b", "c", "d"}));
    store.moveRule(idOf(1), idOf(1));
    store.moveRule(idOf(0), -1);
    store.moveRule(idOf(3), 1);
    store.moveRule(Uuid::random(), 1);
    EXPECT_EQ(patterns(store), (std::vector<std::string>{"a", "b", "c", "d"}));

    store.editConfig([](AppConfig& config) { config.rules[1].isEnabled = false; });
    store.moveRule(idOf(0), 2);
    EXPECT_EQ(patterns(store), (std::vector<std::string>{"c", "b", "a", "d"}));
    EXPECT_EQ(savedConfig(), store.config());
}

TEST_F(RuleEditingTest, RememberRuleReplacesOnlyTheUnrestrictedDomainRuleForTheHost) {
    AppConfig config;
    config.rules = {makeRule("example.org", "A", RuleKind::exact), makeRule("example.org", "A"),
                    makeRule("other.org", "A"), makeRule("example.org", "A")};
    config.rules[1].sourceApp = SourceApp{"org.gnome.Evolution", "Evolution"};
    const std::vector<Rule> before = config.rules;
    ConfigStore& store = openWith(config);

    store.rememberRule("example.org", "B");
    const std::vector<Rule>& rules = store.config().rules;
    ASSERT_EQ(rules.size(), 4U);
    EXPECT_EQ(rules[0].pattern, "example.org");
    EXPECT_EQ(rules[0].kind, RuleKind::domain);
    EXPECT_EQ(rules[0].targetID, "B");
    EXPECT_FALSE(rules[0].sourceApp);
    EXPECT_TRUE(rules[0].isEnabled);
    for (const Rule& old : before) EXPECT_NE(rules[0].id, old.id);
    EXPECT_EQ(std::vector<Rule>(rules.begin() + 1, rules.end()),
              (std::vector<Rule>{before[0], before[1], before[2]}));
    EXPECT_EQ(savedConfig(), store.config());
}

} // namespace
} // namespace fw::testing
