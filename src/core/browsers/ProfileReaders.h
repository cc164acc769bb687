#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// A Chromium-family profile: its folder (identity, passed at launch) and the name the user gave it.
struct ChromiumProfile {
    std::string directory;
    std::string name;

    bool operator==(const ChromiumProfile&) const = default;
};

// A Firefox-family profile: its name (also used at launch) and whether it is the default one.
struct FirefoxProfile {
    std::string name;
    bool isDefault = false;
    // Profiles of a profile group, which profiles.ini does not list: the absolute folder, which
    // is what opens them ("--profile"). None for profiles.ini's own, opened by name.
    std::optional<std::string> folder = std::nullopt;

    bool operator==(const FirefoxProfile&) const = default;
};

// One row of a Firefox profile-group store: the profile's name and its folder as stored,
// relative to the Firefox folder ("Profiles/abcd1234.Profile 1") or absolute.
struct FirefoxGroupProfile {
    std::string name;
    std::string path;

    bool operator==(const FirefoxGroupProfile&) const = default;
};

namespace BrowserCatalog {

// Profiles listed in a "Local State" file, "Default" first, then by folder name in file-manager
// order. Empty for anything that is not a usable Local State.
std::vector<ChromiumProfile> chromiumProfiles(std::string_view localState);

// Profiles listed in a "profiles.ini" text, default profiles first, then in file order.
std::vector<FirefoxProfile> firefoxProfiles(std::string_view ini);

// The profile-group stores profiles.ini names with StoreID keys, in file order, each once. An id
// that is not a plain file name (empty, "." or "..", holding "/" or NUL) is left out, so the store
// it names cannot lie outside "Profile Groups".
std::vector<std::string> firefoxStoreIDs(std::string_view ini);

// The absolute folders of the profiles a profiles.ini lists: Path inside `firefoxFolder`, or as
// written when IsRelative=0.
std::vector<std::string> firefoxProfileFolders(std::string_view ini, std::string_view firefoxFolder);

// `listed` (profiles.ini's profiles, whose folders are `listedFolders`) followed by the group
// profiles not already among them. A name or folder listed earlier wins, so entries and rules
// keep opening what they opened; rows without a name, or whose folder `folderExists` denies,
// are dropped. Group profiles are never the default.
std::vector<FirefoxProfile> withGroupProfiles(std::vector<FirefoxProfile> listed,
                                              const std::vector<std::string>& listedFolders,
                                              const std::vector<FirefoxGroupProfile>& rows,
                                              std::string_view firefoxFolder,
                                              const std::function<bool(const std::string&)>& folderExists);

// Profile folders guessed when the profile list cannot be read: "Default" and "Profile 1" to
// "Profile 50", kept when `exists` answers true for "<folder>/Preferences".
std::vector<ChromiumProfile> detectedChromiumProfiles(const std::function<bool(const std::string&)>& exists);

} // namespace BrowserCatalog

} // namespace fw
