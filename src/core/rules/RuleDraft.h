#pragma once

#include "core/model/AppConfig.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// The rule the user is writing in the Rules page's add form.
struct RuleDraft {
    std::string pattern;
    RuleKind kind = RuleKind::domain;
    // None stands for the first available target.
    std::optional<std::string> targetID;
    std::optional<SourceApp> sourceApp;

    // The draft is a regular expression that does not compile (as typed, untrimmed).
    bool hasInvalidRegex() const;
    // Whether "Add rule" can add it, given whether any listed entry's application exists.
    bool canAdd(bool hasAvailableTarget) const;
    // The rule to append, with `id`; none when it cannot be added. `firstAvailableTarget` is the
    // id used when no target was chosen.
    std::optional<Rule> rule(const Uuid& id, const std::optional<std::string>& firstAvailableTarget) const;
};

// The test panel's link: spaces and tabs trimmed at both ends, line breaks kept.
std::string_view trimmedTestLink(std::string_view text);

// A running application as a rule's source, when it is a regular application other than `ownID`.
std::optional<SourceApp> sourceAppForRunning(const std::string& bundleID, const std::string& name,
                                             bool isRegular, const std::string& ownID);

// The applications offered in the "Clicked in" menus: the rules' sources, then the chosen ones,
// then the running ones, each bundle ID once (first wins), sorted by name case-insensitively in
// the locale's order; equal names keep that order.
std::vector<SourceApp> knownApps(const std::vector<Rule>& rules, const std::vector<SourceApp>& chosen,
                                 const std::vector<SourceApp>& running);

} // namespace fw
