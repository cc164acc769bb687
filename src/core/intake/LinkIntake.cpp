/*
 * Takes delivered links through the scheme filter and the rules, then hands each to the presenter,
 * either for the picker or for opening in an entry. Test links skip both filter and rules and go
 * straight to the picker. Configuration and presenter are held by reference, so both must outlive
 * this object.
 */
#include "core/intake/LinkIntake.h"

namespace fw {

LinkIntake::LinkIntake(const RoutingConfig& config, LinkPresenter& presenter, EntryAvailability isAvailable)
    : config_(config)
    , presenter_(presenter)
    , isAvailable_(std::move(isAvailable)) {}

std::vector<std::optional<RouteResult>> LinkIntake::open(const std::vector<std::string>& urls,
                                                         const LinkSource& source, bool optionHeld) {
    receivedLinkAtLaunch_ = true;
    std::vector<std::optional<RouteResult>> results;
    results.reserve(urls.size());
    for (const std::string& url : urls) {
        if (!isAcceptedLink(url)) {
            // An empty element keeps the results in step with `urls`, index for index.
            results.emplace_back();
            continue;
        }
        results.emplace_back(route(IncomingLink{url, source, false}, optionHeld));
    }
    return results;
}

RouteResult LinkIntake::route(const IncomingLink& link, bool skipRules) {
    const AppConfig& snapshot = config_.config();
    // The index must belong to the same configuration as `snapshot`, since both go into one
    // decision.
    const RuleIndex* index = config_.ruleIndex();
    RouteResult result =
        index ? Router::decide(link.url, link.source.bundleID(), snapshot, *index, isAvailable_, skipRules)
              : Router::decide(link.url, link.source.bundleID(), snapshot, isAvailable_, skipRules);
    if (result.decision.kind == RouteDecision::Kind::showPicker) {
        presenter_.present(link, result.decision.entryID, std::nullopt);
        return result;
    }
    // The entry is looked up again by id; when it has gone meanwhile the link is dropped.
    if (const auto entry = config_.entry(*result.decision.entryID)) presenter_.open(link, *entry, false);
    // The caller gets the decision even when the entry was gone and nothing was opened.
    return result;
}

void LinkIntake::openTestLinkFromMenu(const LinkSource& source) {
    presenter_.present(IncomingLink{IncomingLink::testURL(), source, true}, std::nullopt, std::nullopt);
}

void LinkIntake::openTestLinkFromSettings(std::int32_t ownPid) {
    const LinkSource self{SourceApp{std::string(ownAppID), "Forkwright"}, ownPid};
    presenter_.present(IncomingLink{IncomingLink::testURL(), self, true}, std::nullopt, std::nullopt);
}

} // namespace fw
