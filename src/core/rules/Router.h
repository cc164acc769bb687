#pragma once

#include "core/model/AppConfig.h"
#include "core/rules/RouteDecision.h"
#include "core/rules/RuleIndex.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// Tells whether an entry's application can still be started.
using EntryAvailability = std::function<bool(const Entry&)>;
// The availability the program uses: a file-system object exists at the entry's appPath.
bool appPathExists(const Entry& entry);

// The first rule that decides a link: its position in `AppConfig::rules` and a copy of its target.
struct RouteMatch {
    std::size_t index = 0;
    Entry entry;

    bool operator==(const RouteMatch&) const = default;
};

// A route decision together with the rule that made it, if any.
struct RouteResult {
    RouteDecision decision;
    std::optional<RouteMatch> match;

    bool operator==(const RouteResult&) const = default;
};

// Stateless rule evaluation over a configuration snapshot.
namespace Router {

// Walks the rules in order; the first one that matches and whose target entry exists and is
// available wins. Entries are found by id whether shown, hidden or removed.
std::optional<RouteMatch> firstMatch(std::string_view url, const std::optional<std::string>& sourceBundleID,
                                     const AppConfig& config, const EntryAvailability& isAvailable);

// The same answer, with the rules taken from `rules` (an index of `config.rules`) and the entries
// from `config`: only the rules that could match the link are tried.
std::optional<RouteMatch> firstMatch(std::string_view url, const std::optional<std::string>& sourceBundleID,
                                     const AppConfig& config, const RuleIndex& rules,
                                     const EntryAvailability& isAvailable);

// What happens to a link: the picker when rules are skipped or none matches, else the
// configuration's on-match choice for the matched entry.
RouteResult decide(std::string_view url, const std::optional<std::string>& sourceBundleID,
                   const AppConfig& config, const EntryAvailability& isAvailable, bool skipRules);
// The same, through an index of `config.rules`.
RouteResult decide(std::string_view url, const std::optional<std::string>& sourceBundleID,
                   const AppConfig& config, const RuleIndex& rules, const EntryAvailability& isAvailable,
                   bool skipRules);

// The host a remembered choice is saved for: lower-cased, without a leading "www.";
// none when the link has no host.
std::optional<std::string> rememberableHost(std::string_view url);

} // namespace Router

} // namespace fw
