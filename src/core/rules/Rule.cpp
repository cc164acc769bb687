/*
 * Tests one rule against one link and tidies typed patterns for storage. Rule::matches wraps the
 * address in a MatchSubject and calls ruleMatches, which checks the enabled flag and the source
 * before patternMatches picks the comparison for the rule's kind. Host and substring comparisons
 * need both sides in lower case: the link supplies its own lowered form, and withLowered or
 * containsFolded supplies the pattern's.
 */
#include "core/model/AppConfig.h"
#include "core/rules/MatchSubject.h"
#include "core/rules/RegexCache.h"
#include "core/rules/TextOps.h"

#include <algorithm>
#include <array>

namespace fw {

namespace {

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool domainMatches(std::string_view host, std::string_view domain) {
    if (host.empty()) return false;
    if (host == domain) return true;
    // The dot keeps matches on label borders. For "example.com" (11), "mail.example.com" (16) has
    // a dot at 16 - 11 - 1 = 4 and matches; "badexample.com" (14) has "d" at 2 and does not. The
    // size test comes first so the subtraction cannot wrap.
    return host.size() > domain.size() && endsWith(host, domain) &&
           host[host.size() - domain.size() - 1] == '.';
}

// Stored patterns are mostly lower-case ASCII already; those are used as they are.
bool needsLowering(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || (c >= 'A' && c <= 'Z')) return true;
    }
    return false;
}

template <typename Test> bool withLowered(std::string_view pattern, Test test) {
    if (!needsLowering(pattern)) return test(pattern);
    const std::string lowered = text::lowerCased(pattern);
    return test(std::string_view(lowered));
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool containsFolded(std::string_view loweredText, std::string_view pattern) {
    // An empty text is found in any other, so without this line an empty pattern would match every
    // link.
    if (pattern.empty()) return false;
    if (std::any_of(pattern.begin(), pattern.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        return loweredText.find(text::lowerCased(pattern)) != std::string_view::npos;
    }
    // Short ASCII patterns are lower-cased on the stack: rules are tested for every link.
    std::array<char, 128> buffer;
    // A pattern of 128 bytes still fits the buffer; 129 take the allocating path.
    if (pattern.size() > buffer.size())
        return loweredText.find(text::lowerCased(pattern)) != std::string_view::npos;
    std::transform(pattern.begin(), pattern.end(), buffer.begin(), asciiLower);
    return loweredText.find(std::string_view(buffer.data(), pattern.size())) != std::string_view::npos;
}

bool patternMatches(const Rule& rule, MatchSubject& link) {
    switch (rule.kind) {
    case RuleKind::domain:
        return withLowered(rule.pattern, [&](std::string_view p) { return domainMatches(link.host(), p); });
    case RuleKind::exact:
        return withLowered(rule.pattern, [&](std::string_view p) { return link.host() == p; });
    case RuleKind::contains:
        return containsFolded(link.lowered(), rule.pattern);
    case RuleKind::regex:
        return RegexCache::finds(rule.pattern, link.utf16());
    }
    return false;
}

} // namespace

bool ruleMatches(const Rule& rule, MatchSubject& link, const std::optional<std::string>& sourceBundleID) {
    if (!rule.isEnabled) return false;
    // A rule tied to an application does not match when the source is unknown.
    if (rule.sourceApp && (!sourceBundleID || rule.sourceApp->bundleID != *sourceBundleID)) return false;
    // Tried first, so a link that matches by itself is not checked for a wrapper.
    if (patternMatches(rule, link)) return true;
    MatchSubject* destination = link.destination();
    return destination && patternMatches(rule, *destination);
}

bool Rule::matches(std::string_view url, const std::optional<std::string>& sourceBundleID) const {
    MatchSubject link(url);
    return ruleMatches(*this, link, sourceBundleID);
}

std::string Rule::normalized(std::string_view pattern, RuleKind kind) {
    const std::string_view text = text::trimmed(pattern);
    // Case is kept here: lowering a regex would turn \D into \d and reverse its meaning.
    if (kind == RuleKind::contains || kind == RuleKind::regex) return std::string(text);
    if (text.find("://") != std::string_view::npos) {
        if (auto host = text::urlHost(text); host && !host->empty()) return text::lowerCased(*host);
    }
    // "Example.com/a" is cut at the slash to give "example.com"; without a slash, find returns
    // npos and the whole text stays.
    return text::lowerCased(text.substr(0, text.find('/')));
}

} // namespace fw
