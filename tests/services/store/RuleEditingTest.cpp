/*
 * Tests editing of the rule list, where position matters: adding, moving by target, step or index,
 * enabling, removing and remembering a choice for a host. The tests open a store with rules named
 * by their patterns, run a chain of edits and compare the order after them. Each edit starts from
 * the order the last one left, and the file must match the store at the end.
 */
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
    // Looks up the id at the current position on each call, so an index refers to the order left
    // by the previous edit.
    const auto idOf = [&](std::size_t i) { return store.config().rules[i].id; };

    store.moveRule(idOf(3), idOf(0));
    EXPECT_EQ(patterns(store), (std::vector<std::string>{"d", "a", "b", "c"}));
    // A target id that matches no rule means the end of the list: d goes from the front to the
    // back, which restores a, b, c, d.
    store.moveRule(idOf(0), Uuid::random());
    EXPECT_EQ(patterns(store), (std::vector<std::string>{"a", "b", "c", "d"}));
    // Four moves that must change nothing: in front of itself, up from the top, down from the
    // bottom, and an unknown rule.
    store.moveRule(idOf(1), idOf(1));
    store.moveRule(idOf(0), -1);
    store.moveRule(idOf(3), 1);
    store.moveRule(Uuid::random(), 1);
    EXPECT_EQ(patterns(store), (std::vector<std::string>{"a", "b", "c", "d"}));

    // A disabled rule still counts as a step, unlike a removed entry: a by 2 trades places with c,
    // although b between them is off.
    store.editConfig([](AppConfig& config) { config.rules[1].isEnabled = false; });
    store.moveRule(idOf(0), 2);
    EXPECT_EQ(patterns(store), (std::vector<std::string>{"c", "b", "a", "d"}));
    EXPECT_EQ(savedConfig(), store.config());
}

TEST_F(RuleEditingTest, AddRemoveEnableAndMoveToByPosition) {
    ConfigStore& store = openWithRules({"a", "b", "c"});
    const auto idOf = [&](std::size_t i) { return store.config().rules[i].id; };
    using P = std::vector<std::string>;

    store.addRule(makeRule("end", "A"));
    store.addRule(makeRule("first", "A"), 0);
    store.addRule(makeRule("past", "A"), 99);
    EXPECT_EQ(patterns(store), (P{"first", "a", "b", "c", "end", "past"}));

    // The position is the index the rule has after the move: first goes from 0 to 2, while a and b
    // each move up by one.
    store.moveRuleTo(idOf(0), 2);
    EXPECT_EQ(patterns(store), (P{"a", "b", "first", "c", "end", "past"}));
    store.moveRuleTo(idOf(5), 0);
    // After the line above the order is past, a, b, first, c, end, so index 1 is a; 99 lies beyond
    // the end and puts it last.
    store.moveRuleTo(idOf(1), 99);
    store.moveRuleTo(Uuid::random(), 0);
    EXPECT_EQ(patterns(store), (P{"past", "b", "first", "c", "end", "a"}));

    store.removeRule(idOf(0));
    store.removeRule(Uuid::random());
    EXPECT_EQ(patterns(store), (P{"b", "first", "c", "end", "a"}));

    configSignals = 0;
    store.setRuleEnabled(idOf(1), false);
    // Repeating the same state is no change, so the two calls give one signal.
    store.setRuleEnabled(idOf(1), false);
    EXPECT_EQ(configSignals, 1);
    EXPECT_FALSE(store.config().rules[1].isEnabled);
    store.setRuleEnabled(idOf(1), true);
    EXPECT_TRUE(store.config().rules[1].isEnabled);
    EXPECT_EQ(savedConfig(), store.config());
}

TEST_F(RuleEditingTest, RememberRuleReplacesOnlyTheUnrestrictedDomainRuleForTheHost) {
    AppConfig config;
    // Only the last of these four is replaced: the first matches exactly instead of by domain, the
    // second gets tied to a source application below, and the third is for another host.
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
    // The remembered rule is a new one with its own id, placed first so that it comes ahead of the
    // three rules kept in their old order.
    for (const Rule& old : before) EXPECT_NE(rules[0].id, old.id);
    EXPECT_EQ(std::vector<Rule>(rules.begin() + 1, rules.end()),
              (std::vector<Rule>{before[0], before[1], before[2]}));
    EXPECT_EQ(savedConfig(), store.config());
}

} // namespace
} // namespace fw::testing
