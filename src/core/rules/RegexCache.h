#pragma once

#include <cstdint>
#include <string_view>

namespace fw {

// Case-insensitive ICU regular expressions for rules, compiled once per distinct pattern and
// thread. A pattern that does not compile is remembered as failing.
namespace RegexCache {

// Work bound for one search, in ICU time-limit units (roughly ten thousand match steps each).
// A search that reaches it counts as not matching, so a catastrophically backtracking pattern
// cannot hold up routing.
inline constexpr std::int32_t searchTimeLimit = 100;

// True when `pattern` compiles.
bool isValid(std::string_view pattern);

// True when `pattern` finds a match anywhere in the UTF-16 `text`. False when the pattern does not
// compile, or the search fails or runs out of its work bound.
bool finds(std::string_view pattern, std::u16string_view text);

} // namespace RegexCache

} // namespace fw
