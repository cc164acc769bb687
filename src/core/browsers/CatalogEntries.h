#pragma once

#include "core/browsers/InstalledApp.h"
#include "core/browsers/ProfileReaders.h"
#include "core/model/AppConfig.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fw::BrowserCatalog {

// The entries of one installed application: one per profile when the browser's own family
// lists two or more, else the whole application; then its private-window and guest entries.
std::vector<Entry> entries(const InstalledApp& app, const std::vector<ChromiumProfile>& chromiumProfiles,
                           const std::vector<FirefoxProfile>& firefoxProfiles);

// Entries for profiles guessed from folders: only the first three profile entries stay visible.
std::vector<Entry> detectedEntries(const InstalledApp& app, const std::vector<ChromiumProfile>& profiles);

// Whether the entry opens one profile of its browser.
bool isProfileEntry(const Entry& entry);

// The badge text of a profile: the number of a "Profile N" name, else the first character upper-cased.
std::string avatar(std::string_view profileName);

// A scan merged into the saved entries. Saved order, styling, visibility and removal survive;
// custom entries, entries a rule targets (`referenced` ids) and the saved profile entries of
// browsers whose list was blocked (`blockedBundleIDs`) are kept; new entries come last, in scan order.
std::vector<Entry> merge(const std::vector<Entry>& existing, const std::vector<Entry>& scanned,
                         const std::set<std::string>& referenced,
                         const std::set<std::string>& blockedBundleIDs);

} // namespace fw::BrowserCatalog
