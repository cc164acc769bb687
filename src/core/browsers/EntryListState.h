#pragma once

#include "core/model/AppConfig.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the entry list of the settings window shows, computed from the entries alone.
namespace fw::EntryListState {

// The key chip of a row: "hidden" for a hidden entry, its number key ("1"-"9") when it has one,
// else an em dash. `keys` is numberKeys() of the listed entries.
std::string keyText(const Entry& entry, const std::map<std::string, int>& keys);

// The entry shown in the side panel: the listed entry with `selectedID`, else the first listed
// entry; none only when nothing is listed.
std::optional<Entry> selected(const std::vector<Entry>& listed, const std::optional<std::string>& selectedID);

// The browser name, " · " and the profile name when there is one, the packaging of a sandboxed
// install, and " · not installed" when the application's file is gone.
std::string subtitle(const Entry& entry, bool installed);

// Entries of the same application as `entry` among `listed`, in order.
std::vector<Entry> browserRows(const std::vector<Entry>& listed, const Entry& entry);

// What a badge text field stores for typed text: its first three characters.
std::string badgeText(std::string_view typed);
// What a profile dot field stores for typed text: its first character, upper-cased.
std::string dotText(std::string_view typed);

// Whether the entry is a Chromium profile still labelled with its folder name, so the user may
// need help finding out whose it is.
bool isUnnamedProfile(const Entry& entry);

} // namespace fw::EntryListState
