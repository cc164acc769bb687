#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// One link as the rules look at it. The derived forms are computed on first use and shared by
// every rule tested against the same link.
class MatchSubject {
public:
    explicit MatchSubject(std::string_view url)
        : url_(url) {}

    std::string_view url() const { return url_; }
    // The link's host, lower-cased; empty when there is none.
    const std::string& host();
    // The whole link, lower-cased.
    const std::string& lowered();
    // The whole link as UTF-16, for regular expressions.
    const std::u16string& utf16();
    // True when the link is plain ASCII.
    bool isAscii();
    // The address behind a known link wrapper, as a subject of its own; null when the link is
    // not wrapped.
    MatchSubject* destination();

private:
    std::string_view url_;
    std::optional<std::string> host_;
    std::optional<std::string> lowered_;
    std::optional<std::u16string> utf16_;
    std::optional<bool> ascii_;
    // The destination and the text it views, together on the heap; shared by copies.
    struct Unwrapped;
    bool unwrapped_ = false;
    std::shared_ptr<Unwrapped> destination_;
};

struct Rule;

// Rule::matches against a prepared link: the rule matches the link itself or the destination
// behind its wrapper.
bool ruleMatches(const Rule& rule, MatchSubject& link, const std::optional<std::string>& sourceBundleID);

} // namespace fw
