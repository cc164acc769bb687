/*
 * Turns an Exec value into an argument list in two passes. The first splits it into words and
 * undoes quotes and backslashes, remembering which words had quotes; the second drops forwarding
 * markers and field codes. Joining goes the other way and quotes words again for a shell.
 */
#include "core/launch/ExecLine.h"

#include "core/launch/LaunchPlan.h"

#include <array>

namespace fw {

namespace {

// One word of the Exec value; `quoted` when any part of it was written in quotes.
struct Word {
    // The text has its quotes already removed, so the flag is the only trace of them; the marker
    // check depends on it.
    std::string text;
    bool quoted = false;
};

constexpr std::array<std::string_view, 3> kForwardMarkers = {"@@", "@@u", "@@f"};

// Removes field codes; `onlyCodes` tells whether anything but codes was there.
std::string dropFieldCodes(const std::string& text, bool& onlyCodes) {
    std::string result;
    onlyCodes = true;
    // An argument written as "" and one holding just %u both end up empty. Only the second has
    // seen a code, so the first is kept as a real empty argument.
    bool sawCode = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%" at the very end has no code after it and is kept as an ordinary character.
        if (text[i] == '%' && i + 1 < text.size()) {
            const char code = text[i + 1];
            ++i;
            if (code == '%') {
                result += '%';
                onlyCodes = false;
            } else {
                // Known codes expand to the launch's files, icon or name and unknown ones are
                // invalid; the plan's own arguments replace them all.
                sawCode = true;
            }
            continue;
        }
        result += text[i];
        onlyCodes = false;
    }
    if (!sawCode) onlyCodes = false;
    return result;
}

} // namespace

std::optional<std::vector<std::string>> parseExecLine(std::string_view exec) {
    std::vector<Word> words;
    std::optional<Word> current;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (current) words.push_back(std::move(*current));
            current.reset();
            continue;
        }
        // The word starts before its quotes are read, so that "" still yields a word.
        if (!current) current.emplace();
        if (c == '"') {
            current->quoted = true;
            for (++i;; ++i) {
                if (i >= exec.size()) return std::nullopt;
                const char q = exec[i];
                if (q == '"') break;
                // Within double quotes a backslash escapes only these four characters; before any
                // other it stays in the text, so "a\b" keeps all three characters.
                if (q == '\\' && i + 1 < exec.size()) {
                    const char next = exec[i + 1];
                    if (next == '"' || next == '`' || next == '$' || next == '\\') {
                        current->text += next;
                        ++i;
                        continue;
                    }
                }
                current->text += q;
            }
        } else if (c == '\'') {
            current->quoted = true;
            const auto end = exec.find('\'', i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            current->text += exec.substr(i + 1, end - i - 1);
            i = end;
        } else if (c == '\\' && i + 1 < exec.size()) {
            // Outside quotes the next character is taken literally, even a space, which then
            // doesn't end the word.
            current->text += exec[++i];
        } else {
            current->text += c;
        }
    }
    if (current) words.push_back(std::move(*current));

    std::vector<std::string> argv;
    for (const Word& word : words) {
        if (!word.quoted) {
            bool marker = false;
            for (const auto m : kForwardMarkers) marker = marker || word.text == m;
            if (marker) continue;
        }
        bool onlyCodes = false;
        std::string text = dropFieldCodes(word.text, onlyCodes);
        // `chromium %U` leaves just "chromium", while `--url=%u` stays as "--url=". Quotes make no
        // difference here: "%u" is dropped too.
        if (onlyCodes) continue;
        argv.push_back(std::move(text));
    }
    // The first word is the program, so an empty one makes the whole value unusable.
    if (argv.empty() || argv.front().empty()) return std::nullopt;
    return argv;
}

std::string joinShellWords(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words) {
        // A quoted word is never empty, since an empty one becomes '', so `joined` is empty only
        // before the first word.
        if (!joined.empty()) joined += ' ';
        joined += shellQuoted(word);
    }
    return joined;
}

} // namespace fw
