#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fw {

// `bytes` with every invalid UTF-8 sequence replaced by U+FFFD.
std::string repairedUtf8(std::string_view bytes);

// The non-empty lines of `text`, split at LF, VT, FF, CR, CR LF, U+0085, U+2028 and U+2029.
std::vector<std::string_view> splitLines(std::string_view text);

// `text` without leading and trailing horizontal white space (tab and the Unicode space separators).
std::string_view trimHorizontal(std::string_view text);

// The first `count` user-perceived characters (grapheme clusters) of UTF-8 `text`.
std::string leadingCharacters(std::string_view text, int count);

// UTF-8 `text` in upper case, without regard to language ("ß" becomes "SS").
std::string upperCased(std::string_view text);

// Whether `a` sorts before `b` the way file managers order names: case-insensitive,
// digit runs compared by numeric value.
bool finderLess(std::string_view a, std::string_view b);

} // namespace fw
