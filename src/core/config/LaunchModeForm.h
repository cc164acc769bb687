/*
 * Ties each launch mode kind to the words that stand for it in the configuration file. Lookup is
 * by position, so the rows must follow the order of the enum's values.
 */
#pragma once

#include "core/model/AppConfig.h"

#include <array>
#include <string_view>

namespace fw {

// How each LaunchMode case appears in the file: {"<name>": {"<payloadMember>": payload}}.
struct LaunchModeForm {
    std::string_view name;
    LaunchMode::Kind kind;
    std::string_view payloadMember; // empty for `plain`, whose object carries nothing
};

// With payload "X", the `flag` row describes {"flag": {"_0": "X"}}.
inline constexpr std::array<LaunchModeForm, 5> launchModeForms{{
    {"plain", LaunchMode::Kind::plain, {}},
    {"chromiumProfile", LaunchMode::Kind::chromiumProfile, "directory"},
    {"firefoxProfile", LaunchMode::Kind::firefoxProfile, "name"},
    {"flag", LaunchMode::Kind::flag, "_0"},
    {"firefoxProfileFolder", LaunchMode::Kind::firefoxProfileFolder, "path"},
}};

inline const LaunchModeForm& launchModeForm(LaunchMode::Kind kind) {
    return launchModeForms[static_cast<std::size_t>(kind)];
}

// A reordered enum would make the lookup return another mode's names; these checks stop the build
// when either kind leaves its row.
static_assert(launchModeForms[static_cast<std::size_t>(LaunchMode::Kind::flag)].kind ==
              LaunchMode::Kind::flag);
static_assert(launchModeForms[static_cast<std::size_t>(LaunchMode::Kind::firefoxProfileFolder)].kind ==
              LaunchMode::Kind::firefoxProfileFolder);

} // namespace fw
