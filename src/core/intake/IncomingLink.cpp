/*
 * Reads a link's scheme by hand, without parsing the rest, and accepts the link when the
 * lower-cased scheme is in the accepted list.
 */
#include "core/intake/IncomingLink.h"

#include <algorithm>

namespace fw {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::optional<std::string> LinkSource::bundleID() const {
    if (!app) return std::nullopt;
    return app->bundleID;
}

const std::string& IncomingLink::testURL() {
    static const std::string url = "https://example.com/forkwright/test-link";
    return url;
}

std::string schemeOf(std::string_view url) {
    // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ), ended by ":"
    if (url.empty() || !isAsciiLetter(url.front())) return {};
    std::string scheme;
    for (const char c : url) {
        if (c == ':') return scheme;
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '+' && c != '-' && c != '.') return {};
        scheme += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // The text ended before any ":", as in "localhost".
    return {};
}

bool isAcceptedLink(std::string_view url) {
    // Text without a scheme gives an empty string, which equals no accepted scheme and is
    // therefore refused.
    const std::string scheme = schemeOf(url);
    return std::find(acceptedSchemes.begin(), acceptedSchemes.end(), scheme) != acceptedSchemes.end();
}

} // namespace fw
