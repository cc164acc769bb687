/*
 * Decides what happens to a link by finding the first rule that matches and has a usable target,
 * then turning it into a decision. decide() calls a firstMatch overload and passes the result to
 * decision(), which applies the on-match setting. One overload walks the rules in order; the other
 * asks a RuleIndex and falls back to the walk for wrapped links. Both go through usableTarget, so
 * a matching rule whose target is gone lets later rules have their turn.
 */
#include "core/rules/Router.h"

#include "core/rules/MatchSubject.h"
#include "core/rules/TextOps.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fw {

bool appPathExists(const Entry& entry) {
    if (entry.appPath.empty()) return false;
    std::error_code error;
    // The error_code overload makes a path that cannot be examined count as absent instead of
    // throwing.
    return std::filesystem::exists(entry.appPath, error);
}

} // namespace fw

namespace fw::Router {

namespace {

// The rule's target when it exists and is available.
const Entry* usableTarget(const Rule& rule, const AppConfig& config, const EntryAvailability& isAvailable) {
    const Entry* entry = findEntry(config, rule.targetID);
    // An empty isAvailable function counts an existing entry as available.
    if (!entry || (isAvailable && !isAvailable(*entry))) return nullptr;
    return entry;
}

RouteResult decision(const AppConfig& config, std::optional<RouteMatch> match) {
    if (!match) return {RouteDecision::showPicker(), std::nullopt};
    auto decision = config.onMatch == OnMatch::preselect ? RouteDecision::showPicker(match->entry.id)
                                                         : RouteDecision::openEntry(match->entry.id);
    // The entry's id was copied into the decision above, so match can be moved here.
    return {std::move(decision), std::move(match)};
}

} // namespace

std::optional<RouteMatch> firstMatch(std::string_view url, const std::optional<std::string>& sourceBundleID,
                                     const AppConfig& config, const EntryAvailability& isAvailable) {
    MatchSubject link(url);
    for (std::size_t index = 0; index < config.rules.size(); ++index) {
        const Rule& rule = config.rules[index];
        if (!ruleMatches(rule, link, sourceBundleID)) continue;
        if (const Entry* entry = usableTarget(rule, config, isAvailable)) return RouteMatch{index, *entry};
    }
    return std::nullopt;
}

std::optional<RouteMatch> firstMatch(std::string_view url, const std::optional<std::string>& sourceBundleID,
                                     const AppConfig& config, const RuleIndex& rules,
                                     const EntryAvailability& isAvailable) {
    MatchSubject link(url);
    // The index looks rules up by the link's own host; a wrapped link (rare) takes the ordered
    // walk, which also tries each rule on the destination.
    if (link.destination()) return firstMatch(url, sourceBundleID, config, isAvailable);
    const Entry* target = nullptr;
    // The search stops at the first position the callback accepts, so target then belongs to the
    // returned index.
    const auto index = rules.firstMatch(std::span(&link, 1), sourceBundleID, [&](std::size_t position) {
        target = usableTarget(rules.rules()[position], config, isAvailable);
        return target != nullptr;
    });
    if (!index) return std::nullopt;
    return RouteMatch{*index, *target};
}

RouteResult decide(std::string_view url, const std::optional<std::string>& sourceBundleID,
                   const AppConfig& config, const EntryAvailability& isAvailable, bool skipRules) {
    // The picker gets no preselected entry here, even when the setting is to preselect.
    if (skipRules) return {RouteDecision::showPicker(), std::nullopt};
    return decision(config, firstMatch(url, sourceBundleID, config, isAvailable));
}

RouteResult decide(std::string_view url, const std::optional<std::string>& sourceBundleID,
                   const AppConfig& config, const RuleIndex& rules, const EntryAvailability& isAvailable,
                   bool skipRules) {
    if (skipRules) return {RouteDecision::showPicker(), std::nullopt};
    return decision(config, firstMatch(url, sourceBundleID, config, rules, isAvailable));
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
