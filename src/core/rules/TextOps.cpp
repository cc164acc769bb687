/*
 * Lower-cases and trims UTF-8 text, and leaves finding a link's host to url::hostOf. Pure ASCII is
 * lower-cased in a byte loop; other text is split at ill-formed bytes, and the runs between them
 * go through ICU, each kept as written if ICU fails. Trimming steps inwards from both ends and
 * returns a view into the caller's text, which must outlive the result.
 */
#include "core/rules/TextOps.h"

#include "core/text/Utf8Step.h"
#include "core/url/LenientUrl.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>

namespace fw::text {

namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

struct CaseMapCloser {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

// A thread opens its case map on first use and keeps it until the thread ends. If opening fails
// the pointer stays null, and icuLower then gives none for every run on that thread.
UCaseMap* rootCaseMap() {
    thread_local const std::unique_ptr<UCaseMap, CaseMapCloser> map = [] {
        UErrorCode status = U_ZERO_ERROR;
        return std::unique_ptr<UCaseMap, CaseMapCloser>(ucasemap_open("", 0, &status));
    }();
    return map.get();
}

// Lower-cases one well-formed UTF-8 run through ICU; none when ICU refuses it.
std::optional<std::string> icuLower(std::string_view run) {
    UCaseMap* map = rootCaseMap();
    // Lower-casing can lengthen text (U+0130 grows from two bytes to three), and ICU counts
    // lengths in 32 bits.
    if (!map || run.size() > INT32_MAX / 3) return std::nullopt;
    std::string out(run.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = ucasemap_utf8ToLower(map, out.data(), static_cast<int32_t>(out.size()),
                                                    run.data(), static_cast<int32_t>(run.size()), &status);
        // On overflow ICU returns the length it needs, so the second attempt has exactly enough
        // room.
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.assign(static_cast<std::size_t>(length), '\0');
            continue;
        }
        if (U_FAILURE(status)) return std::nullopt;
        out.resize(static_cast<std::size_t>(length));
        return out;
    }
    return std::nullopt;
}

// Ill-formed bytes arrive as negative values and count as text, so trimming stops at them.
bool isSpace(UChar32 c) { return c >= 0 && u_isUWhiteSpace(c); }

} // namespace

std::string lowerCased(std::string_view text) {
    if (isAscii(text)) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    // Lower-case each well-formed run and keep ill-formed bytes unchanged, so a stray byte
    // never makes a link compare differently from how it was written.
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto size = static_cast<int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
    int32_t runStart = 0;
    int32_t i = 0;
    auto flushRun = [&](int32_t end) {
        const std::string_view run =
            text.substr(static_cast<std::size_t>(runStart), static_cast<std::size_t>(end - runStart));
        if (auto lowered = icuLower(run))
            out += *lowered;
        else
            out += run;
    };
    // With "AB", a 0xFF byte and "CD", the byte at 2 flushes "ab" and is copied unchanged,
    // runStart becomes 3, and the flush after the loop adds "cd". Whole runs are passed on because
    // the lower case of a Greek capital sigma depends on the letters around it.
    while (i < size) {
        const int32_t start = i;
        if (utf8::next(bytes, i, size) < 0) {
            flushRun(start);
            out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
            runStart = i;
        }
    }
    flushRun(size);
    return out;
}

std::string_view trimmed(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto size = static_cast<int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
    int32_t begin = 0;
    while (begin < size) {
        int32_t next = begin;
        if (!isSpace(utf8::next(bytes, next, size))) break;
        begin = next;
    }
    int32_t end = size;
    // Bounded by begin, so text that is all white space gives an empty view.
    while (end > begin) {
        int32_t previous = end;
        if (!isSpace(utf8::previous(bytes, begin, previous))) break;
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

std::optional<std::string> urlHost(std::string_view url) { return url::hostOf(url); }

} // namespace fw::text
