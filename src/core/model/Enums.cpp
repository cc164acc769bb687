/*
 * Converts the model's enumerations to and from their stored strings. Each enumeration has one
 * table that is searched in both directions, so a value written through its row reads back as the
 * same value. The public functions only pick the table, while lookup and reverse do the searching.
 * A new enumerator needs a row of its own, or it is written as empty text and cannot be read back.
 */
#include "core/model/Enums.h"

#include <array>
#include <utility>

namespace fw {

namespace {

// The row count is part of the type and must match the rows given. Too small a count does not
// compile; too large a one adds rows that pair the zero enumerator with an empty string, which
// reverse would then find for empty text.
template <typename Enum, std::size_t N>
using Table = std::array<std::pair<Enum, std::string_view>, N>;

constexpr Table<BrowserFamily, 4> familyTable{{{BrowserFamily::chromium, "chromium"},
                                               {BrowserFamily::firefox, "firefox"},
                                               {BrowserFamily::safari, "safari"},
                                               {BrowserFamily::other, "other"}}};
constexpr Table<IconMode, 3> iconModeTable{
    {{IconMode::badge, "badge"}, {IconMode::app, "app"}, {IconMode::image, "image"}}};
constexpr Table<OnMatch, 2> onMatchTable{{{OnMatch::openNow, "openNow"}, {OnMatch::preselect, "preselect"}}};
constexpr Table<RuleKind, 4> ruleKindTable{{{RuleKind::domain, "domain"},
                                            {RuleKind::exact, "exact"},
                                            {RuleKind::contains, "contains"},
                                            {RuleKind::regex, "regex"}}};
// These strings start with a capital, unlike those of the tables above, so "grid" does not read
// back as a layout.
constexpr Table<PickerLayout, 3> layoutTable{
    {{PickerLayout::grid, "Grid"}, {PickerLayout::strip, "Strip"}, {PickerLayout::list, "List"}}};
constexpr Table<IconSize, 3> iconSizeTable{
    {{IconSize::small, "Small"}, {IconSize::medium, "Medium"}, {IconSize::large, "Large"}}};
constexpr Table<PickerPosition, 3> positionTable{{{PickerPosition::cursor, "cursor"},
                                                  {PickerPosition::screen, "screen"},
                                                  {PickerPosition::window, "window"}}};
constexpr Table<PickerTheme, 3> themeTable{
    {{PickerTheme::system, "System"}, {PickerTheme::light, "Light"}, {PickerTheme::dark, "Dark"}}};

// The returned view points at a string literal, so it stays valid for the whole run. A value
// without a row gives an empty view.
template <typename Enum, std::size_t N>
std::string_view lookup(const Table<Enum, N>& table, Enum value) {
    for (const auto& [e, s] : table)
        if (e == value) return s;
    return {};
}

// Unknown text gives none rather than a default, which leaves the fallback to the caller.
template <typename Enum, std::size_t N>
std::optional<Enum> reverse(const Table<Enum, N>& table, std::string_view text) {
    for (const auto& [e, s] : table)
        if (s == text) return e;
    return std::nullopt;
}

} // namespace

std::string_view storedString(BrowserFamily value) { return lookup(familyTable, value); }
std::string_view storedString(IconMode value) { return lookup(iconModeTable, value); }
std::string_view storedString(OnMatch value) { return lookup(onMatchTable, value); }
std::string_view storedString(RuleKind value) { return lookup(ruleKindTable, value); }
std::string_view storedString(PickerLayout value) { return lookup(layoutTable, value); }
std::string_view storedString(IconSize value) { return lookup(iconSizeTable, value); }
std::string_view storedString(PickerPosition value) { return lookup(positionTable, value); }
std::string_view storedString(PickerTheme value) { return lookup(themeTable, value); }

// The text does not tell which enumeration is wanted, so callers name it, as in
// parseStored<IconMode>("app"). Here the return type ties each specialisation to its enumeration.
template <>
std::optional<BrowserFamily> parseStored(std::string_view text) { return reverse(familyTable, text); }
template <>
std::optional<IconMode> parseStored(std::string_view text) { return reverse(iconModeTable, text); }
template <>
std::optional<OnMatch> parseStored(std::string_view text) { return reverse(onMatchTable, text); }
template <>
std::optional<RuleKind> parseStored(std::string_view text) { return reverse(ruleKindTable, text); }
template <>
std::optional<PickerLayout> parseStored(std::string_view text) { return reverse(layoutTable, text); }
template <>
std::optional<IconSize> parseStored(std::string_view text) { return reverse(iconSizeTable, text); }
template <>
std::optional<PickerPosition> parseStored(std::string_view text) { return reverse(positionTable, text); }
template <>
std::optional<PickerTheme> parseStored(std::string_view text) { return reverse(themeTable, text); }

} // namespace fw
