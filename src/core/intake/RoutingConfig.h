#pragma once

#include "core/model/AppConfig.h"
#include "core/rules/RuleIndex.h"

#include <optional>
#include <string>

namespace fw {

// What link routing needs from the configuration's owner.
class RoutingConfig {
public:
    virtual ~RoutingConfig() = default;

    // The current configuration, unchanged while one link is routed.
    virtual const AppConfig& config() const = 0;
    // The rules of config() prepared for routing, when the owner keeps them so; none makes
    // routing walk the rules in order.
    virtual const RuleIndex* ruleIndex() const { return nullptr; }
    // The first entry with `id`, none when no entry has it.
    virtual std::optional<Entry> entry(const std::string& id) const = 0;
};

} // namespace fw
