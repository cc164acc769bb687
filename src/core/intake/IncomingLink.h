#pragma once

#include "core/intake/LinkSource.h"

#include <array>
#include <string>
#include <string_view>

namespace fw {

// One link waiting to be routed or chosen; a plain value.
struct IncomingLink {
    // The link exactly as delivered, never rewritten.
    std::string url;
    LinkSource source;
    // Only for the test links; the picker never saves a rule for one.
    bool isTest = false;

    // The fixed, harmless address opened by "Open Test Link".
    static const std::string& testURL();

    bool operator==(const IncomingLink&) const = default;
};

// Lower-case schemes of the links Forkwright routes; any other link is ignored.
inline constexpr std::array<std::string_view, 3> acceptedSchemes = {"http", "https", "file"};

// The link's scheme, lower-cased; empty when the text does not start with one.
std::string schemeOf(std::string_view url);

// True when the link's scheme is one of `acceptedSchemes`.
bool isAcceptedLink(std::string_view url);

} // namespace fw
