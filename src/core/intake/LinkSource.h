#pragma once

#include "core/model/AppConfig.h"

#include <cstdint>
#include <optional>

namespace fw {

// The application a link was clicked in. A source found for a link has both members or
// neither; an empty source has neither.
struct LinkSource {
    std::optional<SourceApp> app;
    std::optional<std::int32_t> pid;

    bool isEmpty() const { return !app && !pid; }
    // The source application's identifier, none when the source has no application.
    std::optional<std::string> bundleID() const;

    bool operator==(const LinkSource&) const = default;
};

} // namespace fw
