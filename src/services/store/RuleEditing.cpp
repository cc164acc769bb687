/*
 * Edits the configuration's ordered rule list: moving, adding, removing, switching and remembering
 * rules. Each change is a lambda passed to editConfig, which supplies the configuration to edit.
 * Rules are found by id and positions are clamped to the list, so in the functions that search
 * here an unknown id changes nothing.
 */
#include "services/store/ConfigStore.h"
#include "services/store/ListMoves.h"

#include <algorithm>
#include <numeric>

namespace fw {

void ConfigStore::moveRule(const Uuid& id, const Uuid& before) {
    editConfig([&](AppConfig& config) { moveBefore(config.rules, id, before); });
}

void ConfigStore::moveRule(const Uuid& id, int by) {
    editConfig([&](AppConfig& config) {
        // Every rule counts, enabled or not.
        std::vector<std::size_t> all(config.rules.size());
        // Builds the identity list: three rules give 0, 1, 2, so swapBy may use every position.
        std::iota(all.begin(), all.end(), std::size_t{0});
        swapBy(config.rules, all, id, by);
    });
}

void ConfigStore::moveRuleTo(const Uuid& id, std::size_t index) {
    editConfig([&](AppConfig& config) {
        const auto found = std::find_if(config.rules.begin(), config.rules.end(),
                                        [&](const Rule& rule) { return rule.id == id; });
        if (found == config.rules.end()) return;
        // The rule must be taken out before the erase, which destroys that element and invalidates
        // found.
        Rule moving = std::move(*found);
        config.rules.erase(found);
        // The index counts positions after the removal: moving A to 2 in A B C D gives B C A D. A
        // larger index means the end.
        const std::size_t at = std::min(index, config.rules.size());
        config.rules.insert(config.rules.begin() + static_cast<std::ptrdiff_t>(at), std::move(moving));
    });
}

void ConfigStore::addRule(Rule rule, std::optional<std::size_t> index) {
    editConfig([&](AppConfig& config) {
        // No index appends, and one past the end is clamped to an append.
        const std::size_t at = std::min(index.value_or(config.rules.size()), config.rules.size());
        config.rules.insert(config.rules.begin() + static_cast<std::ptrdiff_t>(at), std::move(rule));
    });
}

void ConfigStore::removeRule(const Uuid& id) {
    editConfig([&](AppConfig& config) {
        const auto found = std::find_if(config.rules.begin(), config.rules.end(),
                                        [&](const Rule& rule) { return rule.id == id; });
        if (found != config.rules.end()) config.rules.erase(found);
    });
}

void ConfigStore::setRuleEnabled(const Uuid& id, bool enabled) {
    editConfig([&](AppConfig& config) {
        for (Rule& rule : config.rules) {
            if (rule.id != id) continue;
            rule.isEnabled = enabled;
            return;
        }
    });
}

void ConfigStore::rememberRule(const std::string& host, const std::string& targetID) {
    // Rules for the host limited to one source application stay: they are more specific.
    editConfig([&](AppConfig& config) {
        // Clears earlier rules for exactly this host, so remembering a host twice leaves one such
        // rule, with the latest target.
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
