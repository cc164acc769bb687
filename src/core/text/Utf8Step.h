#pragma once

#include <cstdint>
#include <unicode/utf8.h>

namespace fw::utf8 {

// ICU's stepping macros use C casts inside.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"

// The code point starting at bytes[i], advancing i past it; negative for an ill-formed sequence,
// which i then skips.
inline UChar32 next(const uint8_t* bytes, int32_t& i, int32_t size) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, size, c);
    return c;
}

// The code point ending before bytes[i], moving i back to its start; negative when ill-formed.
inline UChar32 previous(const uint8_t* bytes, int32_t start, int32_t& i) {
    UChar32 c = 0;
    U8_PREV(bytes, start, i, c);
    return c;
}

#pragma GCC diagnostic pop

} // namespace fw::utf8
