/*
 * Turns an installed application and its profile lists into launchable entries, and folds a new
 * scan into the saved ones. The entry id ties both halves together: it is the application's
 * identifier, followed by "#" and a key for profile, private-window and guest entries. The
 * builders set the same id for the same input, which lets merge recognise a saved entry and
 * refresh its launch details while keeping the user's choices. Changing how ids are formed would
 * make saved entries look new.
 */
#include "core/browsers/CatalogEntries.h"

#include "core/browsers/BrowserCatalog.h"
#include "core/browsers/TextLines.h"

#include <charconv>
#include <map>
#include <memory>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace fw::BrowserCatalog {

namespace {

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// Whether `text` is a whole decimal integer with an optional sign that fits 64 bits.
bool isInteger(std::string_view text) {
    if (text.starts_with('+') || text.starts_with('-')) {
        const std::string_view digits = text.substr(1);
        // A sign must be followed by a digit. Without this check "+-5" would pass, because the
        // plus is skipped below and from_chars accepts the minus.
        if (digits.empty() || digits.front() < '0' || digits.front() > '9') return false;
    }
    std::int64_t value = 0;
    // from_chars takes a leading minus but not a plus, so the plus is stepped over.
    const char* first = text.data() + (text.starts_with('+') ? 1 : 0);
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // Stopping before the end means trailing text, as in "12a"; an overflowing number sets the
    // error instead.
    return error == std::errc() && end == last && first != last;
}

EntryStyle appStyle(std::string label, std::string mono, std::string colorHex, std::string avatarText) {
    EntryStyle style;
    style.label = std::move(label);
    style.mono = std::move(mono);
    style.colorHex = std::move(colorHex);
    style.avatar = std::move(avatarText);
    style.iconMode = IconMode::app;
    return style;
}

Entry makeEntry(const InstalledApp& app, std::string id, std::string browserName, BrowserFamily family,
                LaunchMode launchMode, EntryStyle style) {
    Entry entry;
    entry.id = std::move(id);
    entry.bundleID = app.bundleID;
    entry.appPath = app.path;
    entry.browserName = std::move(browserName);
    entry.family = family;
    entry.launchMode = std::move(launchMode);
    // The default is copied before the style is moved into place; the other order would leave it
    // with a moved-from value.
    entry.defaultStyle = style;
    entry.style = std::move(style);
    return entry;
}

// The id is the bare application identifier, with no "#" part.
Entry wholeApplication(const InstalledApp& app, const Known& row) {
    return makeEntry(app, app.bundleID, row.name, row.family, LaunchMode::plain(),
                     appStyle(row.name, row.mono, row.colorHex, ""));
}

// `key` follows the "#" of the id: the folder of a Chromium profile, the name of a Firefox one.
Entry profileEntry(const InstalledApp& app, const Known& row, const std::string& key,
                   const std::string& profileName, LaunchMode mode, std::string label, std::size_t index,
                   std::string avatarText) {
    // The index picks the colour: the first profile gets the browser's own, and later ones step
    // along the palette.
    Entry entry =
        makeEntry(app, app.bundleID + "#" + key, row.name, row.family, mode,
                  appStyle(std::move(label), row.mono, color(row.colorHex, index), std::move(avatarText)));
    entry.profileName = profileName;
    return entry;
}

Entry flagEntry(const InstalledApp& app, const Known& row, std::string suffix, std::string profileName,
                std::string flag, std::string label, std::string colorHex, std::string avatarText) {
    Entry entry =
        makeEntry(app, app.bundleID + "#" + suffix, row.name, row.family, LaunchMode::flag(std::move(flag)),
                  appStyle(std::move(label), row.mono, std::move(colorHex), std::move(avatarText)));
    entry.profileName = std::move(profileName);
    // Private-window and guest entries start hidden, and merge keeps the saved visibility
    // afterwards.
    entry.isVisible = false;
    return entry;
}

// This is a prefix test that ignores case, so "default-release" and "Default User" both count.
bool isDefaultNamed(const std::string& name) {
    std::string lower;
    unicode(name).toLower(icu::Locale::getRoot()).toUTF8String(lower);
    return lower.starts_with("default");
}

} // namespace

bool isProfileEntry(const Entry& entry) {
    return entry.launchMode.kind == LaunchMode::Kind::chromiumProfile ||
           entry.launchMode.kind == LaunchMode::Kind::firefoxProfile ||
           entry.launchMode.kind == LaunchMode::Kind::firefoxProfileFolder;
}

// "Profile 12" gives "12", while "Profile X" fails the integer test and falls back to "P". A sign
// is kept, so "Profile -3" gives "-3".
std::string avatar(std::string_view profileName) {
    constexpr std::string_view prefix = "Profile ";
    if (profileName.starts_with(prefix)) {
        const std::string_view rest = profileName.substr(prefix.size());
        if (isInteger(rest)) return std::string(rest);
    }
    return upperCased(leadingCharacters(profileName, 1));
}

std::vector<Entry> entries(const InstalledApp& app, const std::vector<ChromiumProfile>& chromiumProfiles,
                           const std::vector<FirefoxProfile>& firefoxProfiles) {
    const Known* row = known(app.bundleID);
    if (!row) {
        // An application outside the catalog gets a temporary row so that the same builder serves
        // it. The early return means it gets neither a private-window nor a guest entry.
        const Known outside{app.bundleID,
                            app.name,
                            BrowserFamily::other,
                            leadingCharacters(app.name, 2),
                            std::string(graphite),
                            std::nullopt,
                            {}};
        return {wholeApplication(app, outside)};
    }

    std::vector<Entry> result;
    // A single profile is no choice, so fewer than two give one whole-application entry. Profiles
    // of the wrong family are ignored.
    if (row->family == BrowserFamily::chromium && chromiumProfiles.size() >= 2) {
        for (std::size_t i = 0; i < chromiumProfiles.size(); ++i) {
            const ChromiumProfile& profile = chromiumProfiles[i];
            result.push_back(profileEntry(app, *row, profile.directory, profile.name,
                                          LaunchMode::chromiumProfile(profile.directory), profile.name, i,
                                          avatar(profile.name)));
        }
    } else if (row->family == BrowserFamily::firefox && firefoxProfiles.size() >= 2) {
        for (std::size_t i = 0; i < firefoxProfiles.size(); ++i) {
            const FirefoxProfile& profile = firefoxProfiles[i];
            // A group profile is labelled by its own name: only profiles.ini has a default.
            const bool defaultNamed = !profile.folder && isDefaultNamed(profile.name);
            LaunchMode mode = profile.folder ? LaunchMode::firefoxProfileFolder(*profile.folder)
                                             : LaunchMode::firefoxProfile(profile.name);
            Entry entry = profileEntry(app, *row, profile.name, profile.name, std::move(mode),
                                       defaultNamed ? row->name : profile.name, i,
                                       defaultNamed ? std::string() : avatar(profile.name));
            // Among profiles with a default-like name only the one marked as default is shown, as
            // they would all carry the browser's name as label. Given "default" and
            // "default-release" with the second marked, the first starts hidden. Other profiles
            // start visible.
            entry.isVisible = defaultNamed ? profile.isDefault : true;
            result.push_back(std::move(entry));
        }
    } else {
        result.push_back(wholeApplication(app, *row));
    }

    if (const auto flag = privateWindowFlag(*row)) {
        result.push_back(
            flagEntry(app, *row, "private", "Private window", *flag, "Private", row->colorHex, ""));
    }
    if (hasGuestEntry(*row)) {
        result.push_back(
            flagEntry(app, *row, "guest", "Guest", "--guest", "Guest", std::string(graphite), "G"));
    }
    return result;
}

std::vector<Entry> detectedEntries(const InstalledApp& app, const std::vector<ChromiumProfile>& profiles) {
    std::vector<Entry> result = entries(app, profiles, {});
    int shown = 0;
    for (Entry& entry : result) {
        // Private-window and guest entries are skipped, so they stay hidden and do not use up a
        // place. With five profiles, those at 0, 1 and 2 are shown and those at 3 and 4 are
        // hidden.
        if (entry.launchMode.kind != LaunchMode::Kind::chromiumProfile) continue;
        entry.isVisible = shown < 3;
        ++shown;
    }
    return result;
}

std::vector<Entry> merge(const std::vector<Entry>& existing, const std::vector<Entry>& scanned,
                         const std::set<std::string>& referenced,
                         const std::set<std::string>& blockedBundleIDs) {
    // Browsers whose list is blocked keep their saved profile entries instead of a whole-application entry.
    std::set<std::string> keptBlocked;
    for (const Entry& entry : existing) {
        if (blockedBundleIDs.contains(entry.bundleID) && isProfileEntry(entry))
            keptBlocked.insert(entry.bundleID);
    }

    std::vector<const Entry*> filtered;
    // The keys are views into the ids of `scanned`, which must stay unchanged while the map is in
    // use. try_emplace keeps the first entry when an id occurs twice.
    std::map<std::string_view, const Entry*> byID;
    for (const Entry& entry : scanned) {
        if (keptBlocked.contains(entry.bundleID) && entry.launchMode.kind == LaunchMode::Kind::plain)
            continue;
        filtered.push_back(&entry);
        byID.try_emplace(entry.id, &entry);
    }

    std::vector<Entry> result;
    std::set<std::string_view> existingIDs;
    for (const Entry& entry : existing) {
        existingIDs.insert(entry.id);
        if (const auto found = byID.find(entry.id); found != byID.end()) {
            const Entry& scan = *found->second;
            // The saved entry is the base, so style, visibility and position survive; only what is
            // needed to find and launch the browser comes from the scan.
            Entry refreshed = entry;
            refreshed.appPath = scan.appPath;
            refreshed.browserName = scan.browserName;
            refreshed.family = scan.family;
            refreshed.launchMode = scan.launchMode;
            // The list of a blocked browser could not be read, so the saved profile name is kept
            // over the scan's.
            if (!blockedBundleIDs.contains(entry.bundleID)) refreshed.profileName = scan.profileName;
            result.push_back(std::move(refreshed));
        } else if (entry.isCustom || referenced.contains(entry.id) || keptBlocked.contains(entry.bundleID)) {
            result.push_back(entry);
        }
    }

    // A scan can list one id twice (two profiles.ini sections with one name); the first one is added.
    for (const Entry* entry : filtered) {
        // One insertion does two checks: it fails for an id already saved and for one added
        // earlier in this loop.
        if (!existingIDs.insert(entry->id).second) continue;
        Entry added = *entry;
        // Profiles that first turn up while the list is blocked are added hidden, next to the
        // saved entries that were kept.
        if (keptBlocked.contains(added.bundleID)) added.isVisible = false;
        result.push_back(std::move(added));
    }
    return result;
}

} // namespace fw::BrowserCatalog
