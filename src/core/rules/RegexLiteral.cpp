#include "core/rules/RegexLiteral.h"

#include <optional>
#include <vector>

namespace fw {

namespace {

bool isAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The position just past a bracket expression that opens at `at`, for plain sets only: no
// nested sets or set operations, and a first member that is not a bracket. None otherwise.
std::optional<std::size_t> skipSet(std::string_view pattern, std::size_t at) {
    std::size_t i = at + 1;
    if (i < pattern.size() && pattern[i] == '^') ++i;
    if (i < pattern.size() && pattern[i] == ']') return std::nullopt;
    for (; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            ++i;
        } else if (c == '[') {
            return std::nullopt;
        } else if (c == ']') {
            return i + 1;
        }
    }
    return std::nullopt;
}

// Group openings whose contents can be passed over without changing how the rest is read.
bool isSkippableGroup(std::string_view pattern, std::size_t at) {
    if (at + 1 >= pattern.size() || pattern[at + 1] != '?') return true;
    const std::string_view after = pattern.substr(at + 2);
    if (after.empty()) return false;
    const char kind = after[0];
    if (kind == ':' || kind == '=' || kind == '!' || kind == '>') return true;
    // Look-behind, or a named group.
    return kind == '<' && after.size() > 1 &&
           (after[1] == '=' || after[1] == '!' || (after[1] >= 'a' && after[1] <= 'z') ||
            (after[1] >= 'A' && after[1] <= 'Z'));
}

// The position just past the group that opens at `at`; none when it cannot be told.
std::optional<std::size_t> skipGroup(std::string_view pattern, std::size_t at) {
    int depth = 0;
    for (std::size_t i = at; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            // Quoted runs may hide brackets; escapes with letters are otherwise one character.
            if (i + 1 < pattern.size() && pattern[i + 1] == 'Q') return std::nullopt;
            ++i;
        } else if (c == '[') {
            const auto end = skipSet(pattern, i);
            if (!end) return std::nullopt;
            i = *end - 1;
        } else if (c == '(') {
            if (!isSkippableGroup(pattern, i)) return std::nullopt;
            ++depth;
        } else if (c == ')') {
            if (--depth == 0) return i + 1;
        }
    }
    return std::nullopt;
}

class RunCollector {
public:
    void add(char c) { current_.push_back(asciiLower(c)); }
    // A quantifier that may repeat the last character zero times: that character is not required.
    void dropLast() {
        if (!current_.empty()) current_.pop_back();
        end();
    }
    void end() {
        if (current_.size() > best_.size()) best_ = current_;
        current_.clear();
    }
    std::string best() {
        end();
        return best_;
    }

private:
    std::string current_;
    std::string best_;
};

} // namespace

std::string requiredRegexLiteral(std::string_view pattern) {
    RunCollector runs;
    std::size_t i = 0;
    bool complete = false;
    for (;;) {
        if (i >= pattern.size()) {
            complete = true;
            break;
        }
        const char c = pattern[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // A character outside ASCII, possibly with a quantifier after it: never part of a run.
            runs.end();
            ++i;
            while (i < pattern.size() && (static_cast<unsigned char>(pattern[i]) & 0xC0) == 0x80) ++i;
            continue;
        }
        switch (c) {
        case '|':
            return {};
        case '\\':
            if (i + 1 >= pattern.size() || isAsciiAlnum(pattern[i + 1]) ||
                static_cast<unsigned char>(pattern[i + 1]) >= 0x80)
                break;
            runs.add(pattern[i + 1]);
            i += 2;
            continue;
        case '.':
        case '^':
        case '$':
            runs.end();
            ++i;
            continue;
        case '*':
        case '?':
            runs.dropLast();
            ++i;
            continue;
        case '+':
            runs.end();
            ++i;
            continue;
        case '{': {
            runs.dropLast();
            const std::size_t close = pattern.find_first_not_of("0123456789,", i + 1);
            if (close == std::string_view::npos || pattern[close] != '}') break;
            i = close + 1;
            continue;
        }
        case '[': {
            runs.end();
            const auto end = skipSet(pattern, i);
            if (!end) break;
            i = *end;
            continue;
        }
        case '(': {
            runs.end();
            if (!isSkippableGroup(pattern, i)) break;
            const auto end = skipGroup(pattern, i);
            if (!end) break;
            i = *end;
            continue;
        }
        case ')':
        case ']':
        case '}':
            break;
        default:
            runs.add(c);
            ++i;
            continue;
        }
        // Something not understood here: what follows it is not read.
        break;
    }
    // Alternation further on would make every run found so far optional.
    if (!complete && pattern.find('|', i) != std::string_view::npos) return {};
    return runs.best();
}

} // namespace fw
