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
// kept, no IDNA. None when the text does not parse or has no authority. Non-ASCII characters are
// read as in an internationalized address.
std::optional<std::string> urlHost(std::string_view url);

} // namespace fw::text
