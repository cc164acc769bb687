#pragma once

#include <string>
#include <string_view>

namespace fw {

// A lower-case ASCII text that every match of `pattern` (an ICU regular expression searched
// case-insensitively) contains, when the searched text is ASCII. Empty when none can be told for
// sure: alternation outside groups, inline flags, and constructs not understood here give up
// rather than guess, so a text without the literal can never have matched.
std::string requiredRegexLiteral(std::string_view pattern);

} // namespace fw
