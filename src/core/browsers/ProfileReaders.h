#pragma once

#include <functional>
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

    bool operator==(const FirefoxProfile&) const = default;
};

namespace BrowserCatalog {

// Profiles listed in a "Local State" file, "Default" first, then by folder name in file-manager
// order. Empty for anything that is not a usable Local State.
std::vector<ChromiumProfile> chromiumProfiles(std::string_view localState);

// Profiles listed in a "profiles.ini" text, default profiles first, then in file order.
std::vector<FirefoxProfile> firefoxProfiles(std::string_view ini);

// Profile folders guessed when the profile list cannot be read: "Default" and "Profile 1" to
// "Profile 50", kept when `exists` answers true for "<folder>/Preferences".
std::vector<ChromiumProfile> detectedChromiumProfiles(const std::function<bool(const std::string&)>& exists);

} // namespace BrowserCatalog

} // namespace fw
