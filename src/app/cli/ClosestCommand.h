#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fw::cli {

// The name in `names` a mistyped `word` most likely meant: one or two letters off (a swap
// counts as one), the start of a name, or a name written as a part of the word
// ("show-browsers"); none when nothing is that close. The earlier name wins a tie.
std::optional<std::string> closestCommand(const std::string& word, const std::vector<std::string>& names);

} // namespace fw::cli
