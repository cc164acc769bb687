/*
 * Works out what a list of entries shows: key labels, the selected row, subtitles and badge text.
 * The functions hold no state and return copies, so a caller must ask again after the list
 * changes.
 */
#include "core/browsers/EntryListState.h"

#include "core/browsers/Packaging.h"
#include "core/browsers/TextLines.h"

#include <algorithm>

namespace fw::EntryListState {

std::string keyText(const Entry& entry, const std::map<std::string, int>& keys) {
    // Hidden is tested first, so an entry that still has a key reads "hidden"; a visible one
    // without a key gets a dash.
    if (!entry.isVisible) return "hidden";
    const auto key = keys.find(entry.id);
    return key == keys.end() ? "\u2014" : std::to_string(key->second);
}

std::optional<Entry> selected(const std::vector<Entry>& listed,
                              const std::optional<std::string>& selectedID) {
    if (listed.empty()) return std::nullopt;
    // A selected id no longer in the list falls through to the first row, so the result is empty
    // only for an empty list.
    if (selectedID) {
        const auto found =
            std::find_if(listed.begin(), listed.end(), [&](const Entry& e) { return e.id == *selectedID; });
        if (found != listed.end()) return *found;
    }
    return listed.front();
}

std::string subtitle(const Entry& entry, bool installed) {
    std::string text = BrowserCatalog::entrySubtitle(entry);
    if (!installed) text += " \u00b7 not installed";
    return text;
}

std::vector<Entry> browserRows(const std::vector<Entry>& listed, const Entry& entry) {
    std::vector<Entry> rows;
    std::copy_if(listed.begin(), listed.end(), std::back_inserter(rows),
                 [&](const Entry& e) { return e.bundleID == entry.bundleID; });
    return rows;
}

std::string badgeText(std::string_view typed) { return leadingCharacters(typed, 3); }

std::string dotText(std::string_view typed) { return upperCased(leadingCharacters(typed, 1)); }

bool isUnnamedProfile(const Entry& entry) {
    // The payload is the profile's folder, so a label equal to it, such as "Profile 2" for both,
    // means that no distinct name is set.
    return entry.launchMode.kind == LaunchMode::Kind::chromiumProfile &&
           entry.style.label == entry.launchMode.payload;
}

} // namespace fw::EntryListState
