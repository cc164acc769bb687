/*
 * Joins a list through ICU's list formatter for the chosen locale, converting from UTF-8 to UTF-16
 * and back. When the formatter can't be created or fails, a plain loop joins the items with
 * English separators, whatever the locale.
 */
#include "core/text/AndList.h"

#include <memory>
#include <unicode/listformatter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace fw {

std::string andList(const std::vector<std::string>& items, const std::string& locale) {
    if (items.empty()) return {};
    std::vector<icu::UnicodeString> parts;
    parts.reserve(items.size());
    for (const std::string& item : items) parts.push_back(icu::UnicodeString::fromUTF8(item));

    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where = locale.empty() ? icu::Locale::getDefault() : icu::Locale(locale.c_str());
    const std::unique_ptr<icu::ListFormatter> formatter(
        icu::ListFormatter::createInstance(where, ULISTFMT_TYPE_AND, ULISTFMT_WIDTH_WIDE, status));
    icu::UnicodeString joined;
    if (U_SUCCESS(status) && formatter)
        formatter->format(parts.data(), static_cast<int32_t>(parts.size()), joined, status);
    // One status runs through creation and formatting, so a failure in either leads here.
    if (U_FAILURE(status) || !formatter) {
        // ICU without locale data still gets a readable list.
        joined.remove();
        // Three parts give "A, B and C", two give "A and B", and one stands alone.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) joined += i + 1 == parts.size() ? " and " : ", ";
            joined += parts[i];
        }
    }
    std::string out;
    joined.toUTF8String(out);
    return out;
}

} // namespace fw
