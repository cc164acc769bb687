#pragma once

#include "core/model/AppConfig.h"

#include <optional>
#include <string>

namespace fw {

// What link routing needs from the configuration's owner.
class RoutingConfig {
public:
    virtual ~RoutingConfig() = default;

    // A snapshot of the current configuration.
    virtual AppConfig config() const = 0;
    // The first entry with `id`, none when no entry has it.
    virtual std::optional<Entry> entry(const std::string& id) const = 0;
};

} // namespace fw
