#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fw::text {

// Full Unicode lower-casing (root locale). Ill-formed UTF-8 is kept as it is.
std::string lowerCased(std::string_view text);

// `text` without Unicode white space and line breaks at either end.
std::string_view trimmed(std::string_view text);

// The host of `url` as written: percent-decoded, without port or user information, trailing dot
// kept, no IDNA. None when the link has no authority or no valid host. The rest of the link is
// read leniently, as browsers read what programs pass on (see url::hostOf).
std::optional<std::string> urlHost(std::string_view url);

} // namespace fw::text
