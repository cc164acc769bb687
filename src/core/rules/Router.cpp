#include "core/rules/Router.h"

#include "core/rules/MatchSubject.h"
#include "core/rules/TextOps.h"

#include <algorithm>

namespace fw::Router {

std::optional<RouteMatch> firstMatch(std::string_view url, const std::optional<std::string>& sourceBundleID,
                                     const AppConfig& config, const EntryAvailability& isAvailable) {
    MatchSubject link(url);
    for (std::size_t index = 0; index < config.rules.size(); ++index) {
        const Rule& rule = config.rules[index];
        if (!ruleMatches(rule, link, sourceBundleID)) continue;
        const auto entry =
            std::find_if(config.entries.begin(), config.entries.end(),
                         [&](const Entry& candidate) { return candidate.id == rule.targetID; });
        if (entry == config.entries.end()) continue;
        if (isAvailable && !isAvailable(*entry)) continue;
        return RouteMatch{index, *entry};
    }
    return std::nullopt;
}

RouteResult decide(std::string_view url, const std::optional<std::string>& sourceBundleID,
                   const AppConfig& config, const EntryAvailability& isAvailable, bool skipRules) {
    if (skipRules) return {RouteDecision::showPicker(), std::nullopt};
    auto match = firstMatch(url, sourceBundleID, config, isAvailable);
    if (!match) return {RouteDecision::showPicker(), std::nullopt};
    auto decision = config.onMatch == OnMatch::preselect ? RouteDecision::showPicker(match->entry.id)
                                                         : RouteDecision::openEntry(match->entry.id);
    return {std::move(decision), std::move(match)};
}

std::optional<std::string> rememberableHost(std::string_view url) {
    const auto host = text::urlHost(url);
    if (!host) return std::nullopt;
    std::string lowered = text::lowerCased(*host);
    if (lowered.empty()) return std::nullopt;
    if (lowered.starts_with("www.")) lowered.erase(0, 4);
    return lowered;
}

} // namespace fw::Router
