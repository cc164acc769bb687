#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fw::LinkWrappers {

// How many wrappers inside one another are opened; a link nested deeper keeps its innermost
// wrapper reached so far as its destination.
inline constexpr int maxDepth = 4;

// The http(s) address a known redirect wrapper (Safe Links, Google's /url, Facebook's l.php, ...)
// sends `url` to, unwrapping nested wrappers. None when `url` is not a known wrapper or its
// destination parameter is missing or not an http(s) address.
std::optional<std::string> destination(std::string_view url);

// Whether a link whose host is `host` (decoded, lower-cased) may be a known wrapper: false rules
// one out without reading the rest of the link.
bool mayBeWrapperHost(std::string_view host);

// The name of the wrapper `url` is, for messages; none when it is not one.
std::optional<std::string_view> wrapperName(std::string_view url);

} // namespace fw::LinkWrappers
