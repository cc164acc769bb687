/*
 * Strips tracking parameters by cutting the query into pairs at "&" and testing each name against
 * a prefix and a fixed list. Pairs that stay are copied as text, never decoded or rebuilt, which
 * keeps their spelling intact.
 */
#include "core/links/TrackingParameters.h"

#include <algorithm>
#include <array>

namespace fw::TrackingParameters {

namespace {

// Click identifiers and campaign tags of ad networks, mail tools and social sites. They say
// nothing about what the page shows.
constexpr std::array<std::string_view, 27> trackingNames{
    "fbclid",     "gclid",         "gclsrc",  "dclid",      "gbraid",    "wbraid", "msclkid",
    "mc_eid",     "mc_cid",        "igshid",  "_hsenc",     "_hsmi",     "__hssc", "__hstc",
    "__hsfp",     "hsctatracking", "mkt_tok", "yclid",      "twclid",    "ttclid", "li_fat_id",
    "oly_enc_id", "oly_anon_id",   "vero_id", "rb_clickid", "_openstat", "s_cid",
};

// Touches only A to Z whatever the locale, so the bytes of non-ASCII characters pass through
// unchanged.
std::string asciiLower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

bool isWebLink(std::string_view url) {
    const std::string start = asciiLower(url.substr(0, 8));
    return start.starts_with("http://") || start.starts_with("https://");
}

} // namespace

bool isTracking(std::string_view name) {
    const std::string lowered = asciiLower(name);
    if (lowered.starts_with("utm_")) return true;
    return std::find(trackingNames.begin(), trackingNames.end(), lowered) != trackingNames.end();
}

std::string removed(std::string_view url) {
    if (!isWebLink(url)) return std::string(url);
    // The fragment is cut off first, so a "?" after the "#" does not start a query.
    const std::size_t fragment = url.find('#');
    const std::string_view beforeFragment = url.substr(0, fragment);
    const std::size_t question = beforeFragment.find('?');
    if (question == std::string_view::npos) return std::string(url);

    const std::string_view query = beforeFragment.substr(question + 1);
    std::string kept;
    bool droppedAny = false;
    std::size_t start = 0;
    while (start <= query.size()) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view pair = query.substr(start, end - start);
        start = end + 1;
        // An empty pair does not count as dropped: "a=1&&b=2" alone comes back with its gap.
        if (pair.empty()) continue;
        // Without a "=" the whole pair is the name.
        if (isTracking(pair.substr(0, pair.find('=')))) {
            droppedAny = true;
            continue;
        }
        if (!kept.empty()) kept += '&';
        kept += pair;
    }
    if (!droppedAny) return std::string(url);

    std::string result(beforeFragment.substr(0, question));
    if (!kept.empty()) result.append(1, '?').append(kept);
    if (fragment != std::string_view::npos) result += url.substr(fragment);
    return result;
}

} // namespace fw::TrackingParameters
