/*
 * Turns the add form's fields into a Rule and prepares the texts and application lists used around
 * it. canAdd is the gate: rule() calls it before building anything, and both use Rule::normalized,
 * so the pattern stored is the one checked for emptiness. The regex check reads the pattern as
 * typed. The free functions share no state with the draft.
 */
#include "core/rules/RuleDraft.h"

#include "core/rules/RegexCache.h"

#include <algorithm>
#include <memory>
#include <set>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace fw {

bool RuleDraft::hasInvalidRegex() const {
    // An empty pattern is not called invalid here; canAdd refuses it for being empty.
    return kind == RuleKind::regex && !pattern.empty() && !RegexCache::isValid(pattern);
}

bool RuleDraft::canAdd(bool hasAvailableTarget) const {
    if (Rule::normalized(pattern, kind).empty() || hasInvalidRegex()) return false;
    return targetID.has_value() || hasAvailableTarget;
}

std::optional<Rule> RuleDraft::rule(const Uuid& id,
                                    const std::optional<std::string>& firstAvailableTarget) const {
    if (!canAdd(firstAvailableTarget.has_value())) return std::nullopt;
    Rule made;
    made.id = id;
    made.pattern = Rule::normalized(pattern, kind);
    made.kind = kind;
    // canAdd returned true, so firstAvailableTarget holds a value whenever targetID does not.
    made.targetID = targetID ? *targetID : *firstAvailableTarget;
    made.sourceApp = sourceApp;
    made.isEnabled = true;
    return made;
}

std::string_view trimmedTestLink(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<SourceApp> sourceAppForRunning(const std::string& bundleID, const std::string& name,
                                             bool isRegular, const std::string& ownID) {
    if (!isRegular || bundleID.empty() || bundleID == ownID) return std::nullopt;
    // An application without a name is listed under its bundle ID.
    return SourceApp{bundleID, name.empty() ? bundleID : name};
}

std::vector<SourceApp> knownApps(const std::vector<Rule>& rules, const std::vector<SourceApp>& chosen,
                                 const std::vector<SourceApp>& running) {
    std::vector<SourceApp> apps;
    std::set<std::string> seen;
    const auto add = [&](const SourceApp& app) {
        // insert reports false for a bundle ID already seen, which drops the later duplicate.
        if (seen.insert(app.bundleID).second) apps.push_back(app);
    };
    for (const Rule& rule : rules)
        if (rule.sourceApp) add(*rule.sourceApp);
    for (const SourceApp& app : chosen) add(app);
    for (const SourceApp& app : running) add(app);

    // Secondary strength: letters and accents count, case does not.
    // The C locale maps to en_US_POSIX, whose order is that of the character codes; names then
    // sort by the root order instead.
    icu::Locale where = icu::Locale::getDefault();
    if (std::string_view(where.getName()) == "en_US_POSIX") where = icu::Locale::getRoot();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(where, status));
    // Without a collator the list is still returned, in the order it was gathered.
    if (U_FAILURE(status) || !collator) return apps;
    collator->setStrength(icu::Collator::SECONDARY);
    std::stable_sort(apps.begin(), apps.end(), [&](const SourceApp& a, const SourceApp& b) {
        UErrorCode compareStatus = U_ZERO_ERROR;
        // "Safari" and "safari" compare as equal, giving false both ways, so the stable sort keeps
        // their order.
        return collator->compareUTF8(a.name, b.name, compareStatus) == UCOL_LESS;
    });
    return apps;
}

} // namespace fw
