#pragma once

#include "core/model/AppConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace fw::AppearancePreview {

// The link the Appearance page's preview shows: a pull request on a code-hosting site.
inline constexpr std::string_view sampleLink = "https://github.com/northwind/storefront/pull/1284";
// The application the sample link seems to come from.
inline constexpr std::string_view sampleSource = "Mail";

// What the preview's picker is built from.
struct Sample {
    std::string link;
    std::string sourceName;
    std::vector<Entry> entries;
    PickerAppearance appearance;

    bool operator==(const Sample&) const = default;
};

// The sample for the current configuration: the picker's entries, or the listed entries when
// none would show (every entry hidden or its application gone), so the user still sees
// their browsers.
Sample sample(const std::vector<Entry>& pickerEntries, const std::vector<Entry>& listedEntries,
              const PickerAppearance& appearance);

// The line under the preview saying where the picker opens.
std::string caption(PickerPosition position);

// The factor that fits content `contentWidth` wide into `available`: never above 1, and 1
// while either width is unknown (not above 0).
double fitScale(double contentWidth, double available);

} // namespace fw::AppearancePreview
