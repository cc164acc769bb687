/*
 * Unicode-aware text handling over UTF-8 byte strings, built on ICU. Line splitting and trimming
 * return views into the caller's buffer, which must outlive them, while repairing, cutting and
 * upper-casing return new strings. Cutting and upper-casing go through UTF-16 `icu::UnicodeString`
 * and back; the other functions work on the bytes directly. The functions keep no state between
 * calls apart from one collator per thread, used to compare names.
 */
#include "core/browsers/TextLines.h"

#include <memory>
#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace fw {

namespace {

// ICU takes signed 32-bit lengths, so a text must stay below 2 GiB.
int32_t length(std::string_view text) { return static_cast<int32_t>(text.size()); }

const uint8_t* bytes(std::string_view text) { return reinterpret_cast<const uint8_t*>(text.data()); }

bool isHorizontalSpace(UChar32 c) { return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR; }

// Length of the line break starting at `i`, or 0 when there is none.
std::size_t lineBreakAt(std::string_view text, std::size_t i) {
    // Reading past the end gives 0, so a CR as the last byte has width 1 and a multi-byte break
    // cut off by the end has width 0.
    const auto at = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    switch (at(i)) {
    case '\n':
    case '\v':
    case '\f':
        return 1;
    case '\r':
        return at(i + 1) == '\n' ? 2 : 1;
    // In UTF-8, U+0085 is C2 85, and U+2028 and U+2029 are E2 80 A8 and E2 80 A9.
    case 0xC2:
        return at(i + 1) == 0x85 ? 2 : 0;
    case 0xE2:
        return at(i + 1) == 0x80 && (at(i + 2) == 0xA8 || at(i + 2) == 0xA9) ? 3 : 0;
    default:
        return 0;
    }
}

} // namespace

std::string repairedUtf8(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    int32_t i = 0;
    const int32_t n = length(text);
    while (i < n) {
        const int32_t start = i;
        UChar32 c;
        // Moves `i` past the sequence it read, well-formed or not, so the loop always advances; a
        // negative `c` marks an ill-formed one.
        U8_NEXT(bytes(text), i, n, c);
        if (c < 0) {
            result += "\xEF\xBF\xBD";
        } else {
            result.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
        }
    }
    return result;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (const std::size_t width = lineBreakAt(text, i)) {
            // At the second LF of "a\n\nb" `i` equals `start`, so nothing is added and the result
            // is "a", "b".
            if (i > start) lines.push_back(text.substr(start, i - start));
            i += width;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string_view trimHorizontal(std::string_view text) {
    int32_t begin = 0;
    int32_t end = length(text);
    while (begin < end) {
        int32_t next = begin;
        UChar32 c;
        // Decodes with a copy of the index, so `begin` moves only once the character is known to
        // be a space. An ill-formed byte ends the trimming and stays in the text.
        U8_NEXT(bytes(text), next, end, c);
        if (c < 0 || !isHorizontalSpace(c)) break;
        begin = next;
    }
    // Text made up of spaces leaves the first loop with `begin` equal to `end`, so this one does
    // not run and the result is empty.
    while (end > begin) {
        int32_t previous = end;
        UChar32 c;
// ICU's macro casts the old way.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
        U8_PREV(bytes(text), begin, previous, c);
#pragma GCC diagnostic pop
        if (c < 0 || !isHorizontalSpace(c)) break;
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

bool finderLess(std::string_view a, std::string_view b) {
    // Collators are costly to open and not meant to be shared between threads.
    thread_local const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) return std::unique_ptr<icu::Collator>();
        // Secondary strength ignores case but keeps accents apart: of two names differing only in
        // case, neither is less.
        c->setStrength(icu::Collator::SECONDARY);
        // Puts "Profile 2" before "Profile 10".
        c->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
        return c;
    }();
    // Creation is tried once per thread; after a failure that thread compares by byte order.
    if (!collator) return a < b;
    UErrorCode status = U_ZERO_ERROR;
    const auto order = collator->compareUTF8(icu::StringPiece(a.data(), length(a)),
                                             icu::StringPiece(b.data(), length(b)), status);
    return U_SUCCESS(status) ? order == UCOL_LESS : a < b;
}

namespace {

icu::UnicodeString unicodeOf(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8Of(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace

std::string leadingCharacters(std::string_view text, int count) {
    const icu::UnicodeString whole = unicodeOf(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Without a break iterator the cut counts UTF-16 units instead of clusters.
    if (U_FAILURE(status)) return utf8Of(icu::UnicodeString(whole, 0, count));
    breaks->setText(whole);
    int32_t end = breaks->first();
    for (int i = 0; i < count; ++i) {
        // Each step ends one cluster: "e" plus a combining accent, then "x", gives 2 and then 3. A
        // text with fewer than `count` clusters reaches DONE and is returned whole.
        const int32_t next = breaks->next();
        if (next == icu::BreakIterator::DONE) break;
        end = next;
    }
    return utf8Of(icu::UnicodeString(whole, 0, end));
}

std::string upperCased(std::string_view text) {
    return utf8Of(unicodeOf(text).toUpper(icu::Locale::getRoot()));
}

} // namespace fw
