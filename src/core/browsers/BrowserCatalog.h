#pragma once

#include "core/model/Enums.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Compiled-in knowledge about browsers: the known-browser table, the badge palette,
// the identifiers that never become entries, and where each Linux install keeps its profiles.
namespace fw::BrowserCatalog {

// A folder that may hold a browser's profile list. `home` folders are relative to $HOME;
// `configHome` folders are relative to $XDG_CONFIG_HOME (which defaults to $HOME/.config).
struct ProfileFolder {
    enum class Base { home, configHome };

    Base base = Base::home;
    std::string path;

    bool operator==(const ProfileFolder&) const = default;
};

// One way the browser is installed on Linux: its desktop ID and the folders that may hold
// its profile list, in order of preference (the first that exists wins).
struct LinuxInstall {
    std::string desktopID;
    std::vector<ProfileFolder> profileFolders;

    bool operator==(const LinuxInstall&) const = default;
};

// One row of the known-browser table.
struct Known {
    std::string bundleID;
    std::string name;
    BrowserFamily family = BrowserFamily::other;
    std::string mono;
    std::string colorHex;
    // Folder of the profile list relative to the macOS Application Support folder;
    // absent means profiles are never read for this browser.
    std::optional<std::string> supportDirectory;
    std::vector<LinuxInstall> linuxInstalls;

    bool operator==(const Known&) const = default;
};

struct Swatch {
    std::string hex;
    std::string name;

    bool operator==(const Swatch&) const = default;
};

// The fourteen known browsers, in discovery order.
const std::vector<Known>& known();

// The row whose macOS identifier or one of whose Linux desktop IDs equals `id` exactly
// (case-sensitive, no trimming); nullptr when none does. Rows are scanned in table order.
const Known* known(std::string_view id);

// The Linux install of `row` with desktop ID `desktopID`; nullptr when the row has none.
const LinuxInstall* linuxInstall(const Known& row, std::string_view desktopID);

// Absolute folders that may hold the profile list of the install found under `id`, in order
// of preference. `configHome` is $XDG_CONFIG_HOME as the caller read it; an empty or relative
// value means $HOME/.config. Empty when `id` is not a Linux desktop ID of a known row.
std::vector<std::string> profileFolderCandidates(std::string_view id, std::string_view home,
                                                 std::string_view configHome);

// The eight badge colours, in rotation order.
const std::vector<Swatch>& palette();

// Colour of applications outside the catalog and of guest entries.
inline constexpr std::string_view graphite = "#4A4740";

// Colour of the `index`-th profile (from 0) of a browser whose own colour is `baseHex`:
// the palette walked from the base colour, wrapping after eight. An unknown base counts as the first.
std::string color(std::string_view baseHex, std::size_t index);

// Identifiers that must never become entries (Forkwright itself and other link choosers), lower case.
const std::set<std::string>& excludedBundleIDs();

// Whether `bundleID`, lower-cased, is one of `excludedBundleIDs()`.
bool isExcluded(std::string_view bundleID);

// Name of the profile list file: "Local State", "profiles.ini", or none for the family.
std::optional<std::string> profileListFile(BrowserFamily family);

// The launch flag of the row's private-window entry, if it has one.
std::optional<std::string> privateWindowFlag(const Known& row);

// Whether entries built for the row get a guest entry (Chrome only, whatever identifier it was found under).
bool hasGuestEntry(const Known& row);

} // namespace fw::BrowserCatalog
