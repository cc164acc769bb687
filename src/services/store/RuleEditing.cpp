#include "services/store/ConfigStore.h"
#include "services/store/ListMoves.h"

#include <numeric>

namespace fw {

void ConfigStore::moveRule(const Uuid& id, const Uuid& before) {
    editConfig([&](AppConfig& config) { moveBefore(config.rules, id, before); });
}

void ConfigStore::moveRule(const Uuid& id, int by) {
    editConfig([&](AppConfig& config) {
        // Every rule counts, enabled or not.
        std::vector<std::size_t> all(config.rules.size());
        std::iota(all.begin(), all.end(), std::size_t{0});
        swapBy(config.rules, all, id, by);
    });
}

void ConfigStore::rememberRule(const std::string& host, const std::string& targetID) {
    // Rules for the host limited to one source application stay: they are more specific.
    editConfig([&](AppConfig& config) {
        std::erase_if(config.rules, [&](const Rule& rule) {
            return rule.kind == RuleKind::domain && rule.pattern == host && !rule.sourceApp;
        });
    });
    editConfig([&](AppConfig& config) {
        Rule rule;
        rule.id = Uuid::random();
        rule.pattern = host;
        rule.kind = RuleKind::domain;
        rule.targetID = targetID;
        rule.isEnabled = true;
        config.rules.insert(config.rules.begin(), std::move(rule));
    });
}

} // namespace fw
