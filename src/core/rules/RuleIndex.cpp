/*
 * Finds the first deciding rule without testing them all. The constructor splits enabled rules by
 * kind: domain and exact rules go into maps keyed by host, contains and regex rules into a list
 * with a text the link must contain, where one is known. firstMatch gathers the host hits, merges
 * them with that list by position and confirms candidates with ruleMatches. Candidates come from a
 * link's own host and text, not from an address behind a wrapper, so callers must handle wrapped
 * links separately.
 */
#include "core/rules/RuleIndex.h"

#include "core/rules/RegexLiteral.h"
#include "core/rules/TextOps.h"

#include <algorithm>

namespace fw {

namespace {

bool sourceAllows(const Rule& rule, const std::optional<std::string>& sourceBundleID) {
    return !rule.sourceApp || (sourceBundleID && rule.sourceApp->bundleID == *sourceBundleID);
}

void append(std::vector<std::size_t>& hits, const std::vector<std::size_t>* found) {
    if (found) hits.insert(hits.end(), found->begin(), found->end());
}

} // namespace

RuleIndex::RuleIndex(std::vector<Rule> rules)
    : rules_(std::move(rules)) {
    // Positions are added in rising order, so scanned_ ends up sorted by index, which the merge in
    // firstMatch relies on.
    for (std::size_t index = 0; index < rules_.size(); ++index) {
        const Rule& rule = rules_[index];
        if (!rule.isEnabled) continue;
        switch (rule.kind) {
        case RuleKind::domain:
            domains_[text::lowerCased(rule.pattern)].push_back(index);
            break;
        case RuleKind::exact:
            exactHosts_[text::lowerCased(rule.pattern)].push_back(index);
            break;
        case RuleKind::contains:
            // An empty substring never matches.
            if (!rule.pattern.empty()) addScanned(index, text::lowerCased(rule.pattern), false);
            break;
        case RuleKind::regex:
            // An empty literal is stored too: mayMatch then lets the rule through to the real
            // search.
            addScanned(index, requiredRegexLiteral(rule.pattern), true);
            break;
        }
    }
}

std::uint16_t RuleIndex::pairHash(unsigned char first, unsigned char second) {
    // For "ab" this is (97 * 131 + 98) % 4096 = 517. Different pairs can share a value, so a hit
    // proves nothing, while a miss proves the pair absent.
    return static_cast<std::uint16_t>((first * 131u + second) % 4096u);
}

RuleIndex::PairSet RuleIndex::pairsOf(std::string_view text) {
    PairSet pairs;
    for (std::size_t i = 1; i < text.size(); ++i)
        pairs.set(pairHash(static_cast<unsigned char>(text[i - 1]), static_cast<unsigned char>(text[i])));
    return pairs;
}

void RuleIndex::addScanned(std::size_t index, std::string needle, bool asciiOnly) {
    ScannedRule rule{index, std::move(needle), {}, asciiOnly};
    // A handful of pairs spread over the needle rule out nearly every link that lacks it.
    constexpr std::size_t maxPairs = 6;
    const std::size_t count = rule.needle.size() < 2 ? 0 : rule.needle.size() - 1;
    for (std::size_t k = 0; k < std::min(count, maxPairs); ++k) {
        // A needle of 12 bytes has 11 pairs; those at 0, 2, 4, 6, 8 and 10 are taken, so the first
        // and last are included.
        const std::size_t at = count <= maxPairs ? k : k * (count - 1) / (maxPairs - 1);
        rule.pairs.push_back(pairHash(static_cast<unsigned char>(rule.needle[at]),
                                      static_cast<unsigned char>(rule.needle[at + 1])));
    }
    scanned_.push_back(std::move(rule));
}

void RuleIndex::collectHostHits(MatchSubject& link, std::vector<std::size_t>& hits) const {
    const auto lookUp = [](const HostMap& map, std::string_view key) -> const std::vector<std::size_t>* {
        const auto found = map.find(key);
        return found == map.end() ? nullptr : &found->second;
    };
    const std::string& host = link.host();
    // An empty host is looked up here because an exact rule compares plain strings, while a domain
    // rule rejects an empty host.
    if (!exactHosts_.empty()) append(hits, lookUp(exactHosts_, host));
    if (domains_.empty() || host.empty()) return;
    // A domain rule matches its own host and every host that ends in a dot followed by it.
    append(hits, lookUp(domains_, host));
    // "a.b.com" gives the further keys "b.com" and "com".
    for (std::size_t dot = host.find('.'); dot != std::string::npos; dot = host.find('.', dot + 1))
        append(hits, lookUp(domains_, std::string_view(host).substr(dot + 1)));
}

bool RuleIndex::mayMatch(const ScannedRule& rule, std::span<MatchSubject> links,
                         std::span<const PairSet> pairs) {
    if (rule.needle.empty()) return true;
    for (std::size_t i = 0; i < links.size(); ++i) {
        // A regex's literal is only required in ASCII text: when case is ignored, the Kelvin sign
        // can match "k".
        if (rule.asciiOnly && !links[i].isAscii()) return true;
        if (!std::all_of(rule.pairs.begin(), rule.pairs.end(),
                         [&](std::uint16_t pair) { return pairs[i][pair]; }))
            continue;
        if (links[i].lowered().find(rule.needle) != std::string::npos) return true;
    }
    return false;
}

std::optional<std::size_t> RuleIndex::firstMatch(std::span<MatchSubject> links,
                                                 const std::optional<std::string>& sourceBundleID,
                                                 const Accept& accept) const {
    std::vector<std::size_t> hits;
    for (MatchSubject& link : links) collectHostHits(link, hits);
    if (hits.size() > 1) {
        // The joined lists are not in order as a whole, and two links can hit the same rule.
        std::sort(hits.begin(), hits.end());
        hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    }

    std::vector<PairSet> pairs;
    if (!scanned_.empty()) {
        pairs.reserve(links.size());
        for (MatchSubject& link : links) pairs.push_back(pairsOf(link.lowered()));
    }

    const auto decides = [&](std::size_t index) {
        const Rule& rule = rules_[index];
        const bool matched = std::any_of(links.begin(), links.end(), [&](MatchSubject& link) {
            return ruleMatches(rule, link, sourceBundleID);
        });
        // accept is asked only after a match, and a refusal lets the search go on with later
        // rules.
        return matched && (!accept || accept(index));
    };

    // Host hits and scanned rules are tried together in list order, so the first that decides is
    // the one an ordered walk would find; rules after it are never tried.
    auto hit = hits.begin();
    for (const ScannedRule& scanned : scanned_) {
        for (; hit != hits.end() && *hit < scanned.index; ++hit)
            if (decides(*hit)) return *hit;
        // These cheaper tests can only rule a candidate out; decides gives the real answer.
        if (!sourceAllows(rules_[scanned.index], sourceBundleID) || !mayMatch(scanned, links, pairs))
            continue;
        if (decides(scanned.index)) return scanned.index;
    }
    // Host hits placed after the last scanned rule are still untried.
    for (; hit != hits.end(); ++hit)
        if (decides(*hit)) return *hit;
    return std::nullopt;
}

} // namespace fw
