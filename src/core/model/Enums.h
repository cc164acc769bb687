#pragma once

#include <optional>
#include <string_view>

namespace fw {

enum class BrowserFamily { chromium, firefox, safari, other };
enum class IconMode { badge, app, image };
enum class OnMatch { openNow, preselect };
enum class RuleKind { domain, exact, contains, regex };
enum class PickerLayout { grid, strip, list };
enum class IconSize { small, medium, large };
enum class PickerPosition { cursor, screen, window };
enum class PickerTheme { system, light, dark };

// Stored strings of the configuration file. Matching is exact and case-sensitive.
std::string_view storedString(BrowserFamily value);
std::string_view storedString(IconMode value);
std::string_view storedString(OnMatch value);
std::string_view storedString(RuleKind value);
std::string_view storedString(PickerLayout value);
std::string_view storedString(IconSize value);
std::string_view storedString(PickerPosition value);
std::string_view storedString(PickerTheme value);

// Reads an enumeration from its stored string; none when no case has that string.
template <typename Enum>
std::optional<Enum> parseStored(std::string_view text);

} // namespace fw
