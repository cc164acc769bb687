/*
 * Walks the text one code point at a time and copies it to the output, replacing what could break
 * up, hide or reorder a message with a visible escape.
 */
#include "core/text/Printable.h"

#include "core/text/Utf8Step.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unicode/uchar.h>

namespace fw {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

// Characters that change how the following text is laid out or read: they can hide or reorder
// what a message shows.
bool isDirectionControl(UChar32 c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool needsEscape(UChar32 c) {
    const auto type = u_charType(c);
    return type == U_CONTROL_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR ||
           isDirectionControl(c);
}

} // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto size = static_cast<int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
    int32_t i = 0;
    while (i < size) {
        const int32_t start = i;
        const UChar32 c = utf8::next(bytes, i, size);
        if (c < 0) {
            // One ill-formed sequence can span several bytes, and each gets its own escape.
            for (int32_t b = start; b < i; ++b) {
                out += "\\x";
                out += hexDigits[bytes[b] >> 4];
                out += hexDigits[bytes[b] & 0xF];
            }
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (needsEscape(c)) {
            out += "\\u";
            // Four digits are enough, as everything needsEscape accepts lies below U+10000. U+202E
            // gives 2, 0, 2, E at shifts 12, 8, 4 and 0.
            for (int shift = 12; shift >= 0; shift -= 4) out += hexDigits[(c >> shift) & 0xF];
        } else {
            out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
        }
    }
    return out;
}

} // namespace fw
