#pragma once

#include "core/model/AppConfig.h"
#include "core/rules/MatchSubject.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace fw {

// A rule list arranged so that a link is tested only against the rules that could match it:
// domain and exact-host rules are looked up by the link's host and its parent domains, and
// substring and regular-expression rules are passed over when the link lacks a text they need.
// It gives the same answer as trying every rule in list order; built once per rule list.
class RuleIndex {
public:
    RuleIndex() = default;
    explicit RuleIndex(std::vector<Rule> rules);

    const std::vector<Rule>& rules() const { return rules_; }

    // Asked about a rule's position once the rule matches; true when that rule decides.
    using Accept = std::function<bool(std::size_t)>;

    // The position of the first rule, in list order, that matches at least one of `links` and that
    // `accept` takes (every matching rule when `accept` is empty).
    std::optional<std::size_t> firstMatch(std::span<MatchSubject> links,
                                          const std::optional<std::string>& sourceBundleID,
                                          const Accept& accept) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using HostMap = std::unordered_map<std::string, std::vector<std::size_t>, Hash, std::equal_to<>>;

    // Which byte pairs a lower-cased link holds, hashed: a text can only be in the link when all
    // of its pairs are.
    using PairSet = std::bitset<4096>;
    static std::uint16_t pairHash(unsigned char first, unsigned char second);
    static PairSet pairsOf(std::string_view text);

    // A substring or regular-expression rule, with a lower-case text the link must contain.
    struct ScannedRule {
        std::size_t index = 0;
        std::string needle;
        // Some of the needle's byte pairs, checked before searching for the needle itself.
        std::vector<std::uint16_t> pairs;
        // The needle can be looked for only in ASCII links (regular expressions).
        bool asciiOnly = false;
    };
    void addScanned(std::size_t index, std::string needle, bool asciiOnly);

    void collectHostHits(MatchSubject& link, std::vector<std::size_t>& hits) const;
    static bool mayMatch(const ScannedRule& rule, std::span<MatchSubject> links,
                         std::span<const PairSet> pairs);

    std::vector<Rule> rules_;
    HostMap exactHosts_;
    HostMap domains_;
    std::vector<ScannedRule> scanned_;
};

} // namespace fw
