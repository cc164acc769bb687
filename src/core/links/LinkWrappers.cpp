/*
 * Finds the destination inside links that pass through known redirect services. A link is parsed,
 * its host and path are looked up in a table, and the matching row names the query parameters to
 * read. Each destination found is tried again as a possible wrapper, up to a fixed depth. Nothing
 * is fetched: the answer comes from the link's text alone.
 */
#include "core/links/LinkWrappers.h"

#include <algorithm>
#include <array>
#include <boost/url/parse.hpp>

namespace fw::LinkWrappers {

namespace {

namespace urls = boost::urls;

enum class HostMatch {
    exact,    // the host itself
    domain,   // the host or any host below it
    googleTld // google.<country domain>, with or without "www."
};

// A redirect service: where it lives, and which query parameter carries the destination.
struct Wrapper {
    std::string_view name;
    HostMatch match;
    std::string_view host;
    // Paths the redirect is served on (unused slots empty); any path when all are empty.
    std::array<std::string_view, 2> paths;
    // Parameters that hold the destination, in order of preference (unused slots empty).
    std::array<std::string_view, 2> parameters;
};

// Rows are tried from the top and the first whose host and path both fit wins. Paths and
// parameters must fill their slots from the front, because an empty first path means any path and
// an empty parameter ends the search.
const std::array<Wrapper, 14>& wrappers() {
    static const std::array<Wrapper, 14> table{{
        {"Microsoft Safe Links", HostMatch::domain, "safelinks.protection.outlook.com", {}, {"url"}},
        {"Microsoft Safe Links", HostMatch::domain, "safelinks.protection.office365.us", {}, {"url"}},
        {"Microsoft Teams Safe Links",
         HostMatch::exact,
         "statics.teams.cdn.office.net",
         {"/evergreen-assets/safelinks/1/atp-safelinks.html",
          "/evergreen-assets/safelinks/2/atp-safelinks.html"},
         {"url"}},
        {"Google", HostMatch::googleTld, "google", {"/url"}, {"q", "url"}},
        {"Facebook", HostMatch::exact, "l.facebook.com", {"/l.php"}, {"u"}},
        {"Facebook", HostMatch::exact, "lm.facebook.com", {"/l.php"}, {"u"}},
        {"Messenger", HostMatch::exact, "l.messenger.com", {"/l.php"}, {"u"}},
        {"Instagram", HostMatch::exact, "l.instagram.com", {}, {"u"}},
        {"Slack", HostMatch::exact, "slack-redir.net", {"/link"}, {"url"}},
        {"LinkedIn", HostMatch::domain, "linkedin.com", {"/redir/redirect", "/safety/go"}, {"url"}},
        {"YouTube", HostMatch::domain, "youtube.com", {"/redirect"}, {"q"}},
        {"Steam", HostMatch::exact, "steamcommunity.com", {"/linkfilter/", "/linkfilter"}, {"url", "u"}},
        {"Reddit", HostMatch::exact, "out.reddit.com", {}, {"url"}},
        {"VK", HostMatch::domain, "vk.com", {"/away.php"}, {"to"}},
    }};
    return table;
}

// Capitals fail this test, so the host has to be lower-cased beforehand.
bool isAsciiLetters(std::string_view label) {
    return !label.empty() &&
           std::all_of(label.begin(), label.end(), [](char c) { return (c >= 'a' && c <= 'z'); });
}

// "google.com", "google.de", "google.co.uk", "www.google.com.au": Google's own country domains,
// not any host whose first label happens to be "google".
bool isGoogleHost(std::string_view host) {
    if (host.starts_with("www.")) host.remove_prefix(4);
    if (!host.starts_with("google.")) return false;
    std::string_view rest = host.substr(7);
    // "google.co.uk" leaves "co.uk", two labels of at most three letters, and passes.
    // "google.example.com" fails because "example" is too long, and three short labels fail on the
    // count.
    int labels = 0;
    while (!rest.empty()) {
        const std::size_t dot = rest.find('.');
        const std::string_view label = rest.substr(0, dot);
        if (!isAsciiLetters(label) || label.size() > 3) return false;
        ++labels;
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
        // A dot with nothing after it, as in "google.com.", is refused; the loop would otherwise
        // end as if the name were complete.
        if (dot != std::string_view::npos && rest.empty()) return false;
    }
    return labels >= 1 && labels <= 2;
}

bool hostMatches(const Wrapper& wrapper, std::string_view host) {
    switch (wrapper.match) {
    case HostMatch::exact:
        return host == wrapper.host;
    case HostMatch::domain:
        return host == wrapper.host || (host.size() > wrapper.host.size() && host.ends_with(wrapper.host) &&
                                        host[host.size() - wrapper.host.size() - 1] == '.');
    case HostMatch::googleTld:
        return isGoogleHost(host);
    }
    return false;
}

std::string asciiLower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

bool isWebScheme(const urls::url_view& url) {
    return url.scheme_id() == urls::scheme::http || url.scheme_id() == urls::scheme::https;
}

// `url` is a view into the text that was parsed, so that text must live as long as this does;
// `host` is a lower-cased copy of its own.
struct Parsed {
    urls::url_view url;
    std::string host;
};

std::optional<Parsed> parseWeb(std::string_view text) {
    // An absolute address is required: text without a scheme, such as "example.com/a", does not
    // parse as one.
    const auto parsed = urls::parse_uri(text);
    if (!parsed || !isWebScheme(*parsed) || !parsed->has_authority()) return std::nullopt;
    std::string host = asciiLower(parsed->encoded_host());
    if (host.empty()) return std::nullopt;
    return Parsed{*parsed, std::move(host)};
}

const Wrapper* wrapperOf(const Parsed& link) {
    for (const Wrapper& wrapper : wrappers()) {
        if (!hostMatches(wrapper, link.host)) continue;
        // The path is compared in its encoded form, exactly and with case: "/url" fits the Google
        // row, "/url/" does not.
        const std::string_view path = link.url.encoded_path();
        const bool anyPath = wrapper.paths[0].empty();
        // The check for an empty slot matters for a link with no path, which would otherwise equal
        // an unused slot.
        if (!anyPath && std::none_of(wrapper.paths.begin(), wrapper.paths.end(),
                                     [&](std::string_view p) { return !p.empty() && p == path; }))
            continue;
        return &wrapper;
    }
    return nullptr;
}

// The destination one wrapper names, when it is an http(s) address.
std::optional<std::string> unwrapOnce(std::string_view text) {
    const auto link = parseWeb(text);
    if (!link) return std::nullopt;
    const Wrapper* wrapper = wrapperOf(*link);
    if (!wrapper) return std::nullopt;
    const urls::params_view params = link->url.params();
    for (const std::string_view name : wrapper->parameters) {
        if (name.empty()) break;
        const auto found = params.find(name);
        // A parameter that is missing or has no "=" gives way to the next in preference.
        if (found == params.end() || !(*found).has_value) continue;
        std::string value = (*found).value;
        // A value that is present but not a web address ends the search. With q=cats and a valid
        // url= on a Google link the result is none, as the second parameter is not tried.
        if (!parseWeb(value)) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

} // namespace

// The host is compared as given, so callers must pass it in lower case. A match says nothing about
// the path, hence "may be".
bool mayBeWrapperHost(std::string_view host) {
    return std::any_of(wrappers().begin(), wrappers().end(),
                       [&](const Wrapper& wrapper) { return hostMatches(wrapper, host); });
}

std::optional<std::string> destination(std::string_view url) {
    std::optional<std::string> found;
    for (int depth = 0; depth < maxDepth; ++depth) {
        // The view points into `found`, which is replaced only after the next destination has been
        // built as its own string.
        auto next = unwrapOnce(found ? std::string_view(*found) : url);
        if (!next) break;
        found = std::move(next);
    }
    // None when `url` itself could not be unwrapped. When the depth limit ends the loop, the
    // result may still be a wrapper link.
    return found;
}

// Names the outermost wrapper by host and path alone, so a link without a usable destination can
// still have a name. The returned view refers to the static table's text, not to `url`.
std::optional<std::string_view> wrapperName(std::string_view url) {
    const auto link = parseWeb(url);
    if (!link) return std::nullopt;
    if (const Wrapper* wrapper = wrapperOf(*link)) return wrapper->name;
    return std::nullopt;
}

} // namespace fw::LinkWrappers
