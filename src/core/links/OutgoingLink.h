#pragma once

#include "core/model/AppConfig.h"

#include <optional>
#include <string>
#include <string_view>

namespace fw {

// A clicked link as the rules see it and as it will be opened.
struct OutgoingLink {
    // The link as clicked.
    std::string clicked;
    // The address behind a known link wrapper; none when the link is not wrapped.
    std::optional<std::string> destination;
    // What the browser is given, after the user's link options.
    std::string opened;

    bool operator==(const OutgoingLink&) const = default;
};

// Unwraps `url` and applies `options`: the destination replaces the wrapper only when
// `openDestination` is on; tracking parameters go only when `removeTrackingParameters` is on.
OutgoingLink outgoingLink(std::string_view url, const LinkOptions& options);

} // namespace fw
