#include "core/rules/RegexCache.h"

#include <climits>
#include <memory>
#include <string>
#include <unicode/uregex.h>
#include <unicode/ustring.h>
#include <unordered_map>

namespace fw::RegexCache {

namespace {

struct RegexCloser {
    void operator()(URegularExpression* regex) const { uregex_close(regex); }
};
using RegexPtr = std::unique_ptr<URegularExpression, RegexCloser>;

struct TransparentHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Patterns typed live into the rules page's test box can pile up; past this many distinct
// patterns the cache starts over.
constexpr std::size_t maxCachedPatterns = 4096;

RegexPtr compile(std::string_view pattern) {
    if (pattern.size() > INT32_MAX / 2) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8WithSub(nullptr, 0, &length, pattern.data(), static_cast<int32_t>(pattern.size()), 0xFFFD,
                         nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return nullptr;
    std::u16string utf16(static_cast<std::size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(utf16.data(), length, nullptr, pattern.data(), static_cast<int32_t>(pattern.size()),
                         0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) return nullptr;
    status = U_ZERO_ERROR;
    RegexPtr regex(uregex_open(utf16.data(), length, UREGEX_CASE_INSENSITIVE, nullptr, &status));
    if (U_FAILURE(status)) return nullptr;
    uregex_setTimeLimit(regex.get(), searchTimeLimit, &status);
    if (U_FAILURE(status)) return nullptr;
    return regex;
}

URegularExpression* cached(std::string_view pattern) {
    thread_local std::unordered_map<std::string, RegexPtr, TransparentHash, std::equal_to<>> cache;
    if (const auto found = cache.find(pattern); found != cache.end()) return found->second.get();
    if (cache.size() >= maxCachedPatterns) cache.clear();
    return cache.emplace(std::string(pattern), compile(pattern)).first->second.get();
}

} // namespace

bool isValid(std::string_view pattern) { return cached(pattern) != nullptr; }

bool finds(std::string_view pattern, std::u16string_view text) {
    URegularExpression* regex = cached(pattern);
    if (!regex || text.size() > INT32_MAX) return false;
    UErrorCode status = U_ZERO_ERROR;
    const char16_t* data = text.empty() ? u"" : text.data();
    uregex_setText(regex, data, static_cast<int32_t>(text.size()), &status);
    // Setting the text resets the search to the start, so the first findNext searches all of it. The
    // expression keeps pointing at `text` afterwards; every search sets its own text first.
    const bool found = U_SUCCESS(status) && uregex_findNext(regex, &status);
    return found && U_SUCCESS(status);
}

} // namespace fw::RegexCache
