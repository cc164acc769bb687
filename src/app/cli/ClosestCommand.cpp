/*
 * Suggests a command name for a mistyped word. closestCommand lowers the word, measures it against
 * each name and keeps the nearest one within that name's tolerance. The measure starts from the
 * edit distance and is reduced for a typed beginning or for a name found among the word's parts.
 */
#include "app/cli/ClosestCommand.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace fw::cli {

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which plain
// char can hold for non-ASCII bytes.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Edits between two words, a swap of neighbours counting as one (optimal string alignment).
std::size_t editDistance(const std::string& a, const std::string& b) {
    // d[i][j] is the distance between the first i letters of `a` and the first j of `b`. The extra
    // row and column stand for the empty prefix, which costs one edit per letter.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Two crossed neighbours cost one edit on top of the prefixes before them, so "lsit"
            // is 1 away from "list" instead of 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// Splits at '-', '_' and spaces; doubled or outer separators leave no empty parts.
std::vector<std::string> parts(const std::string& word) {
    std::vector<std::string> out;
    std::string part;
    for (char c : word) {
        if (c == '-' || c == '_' || c == ' ') {
            if (!part.empty()) out.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty()) out.push_back(part);
    return out;
}

// How far `word` is from `name`; larger than any accepted distance when unrelated.
std::size_t distance(const std::string& word, const std::string& name) {
    std::size_t best = editDistance(word, name);
    // "exp" is four letters short of "explain" but counts as 1. Under three letters a beginning
    // fits too many names to say much.
    if (word.size() >= 3 && name.starts_with(word)) best = std::min<std::size_t>(best, 1);
    const std::vector<std::string> wordParts = parts(word);
    // The added 1 ranks a part below an exact word: "show-browsers" is 1 from "browsers", and
    // "show-browser" is 2.
    if (wordParts.size() > 1)
        for (const std::string& part : wordParts)
            if (part.size() >= 3) best = std::min(best, editDistance(part, name) + 1);
    return best;
}

} // namespace

std::optional<std::string> closestCommand(const std::string& word, const std::vector<std::string>& names) {
    const std::string typed = lowered(word);
    std::optional<std::string> closest;
    std::size_t closestDistance = std::numeric_limits<std::size_t>::max();
    for (const std::string& name : names) {
        const std::size_t d = distance(typed, name);
        // Short names tolerate one slip, longer ones two.
        const std::size_t allowed = name.size() <= 4 ? 1 : 2;
        // "opne" is one swap from "open" and accepted; "pone" needs two and is not, as a
        // four-letter name allows 1. Only the typed word was lowered, so names are expected in
        // lower case.
        if (d <= allowed && d < closestDistance) {
            closest = name;
            closestDistance = d;
        }
    }
    return closest;
}

} // namespace fw::cli
