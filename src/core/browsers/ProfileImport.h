#pragma once

#include "core/browsers/BrowserCatalog.h"
#include "core/browsers/InstalledApp.h"
#include "core/browsers/ProfileReaders.h"
#include "core/model/AppConfig.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// The browser whose profile names the user imports.
struct ProfileImportTarget {
    InstalledApp app;
    BrowserCatalog::Known browser;

    // The target for `entry`: none unless its browser is a known Chromium- or Firefox-family row
    // that keeps a profile list. `app.name` is the file name of `entry.appPath` without extension.
    static std::optional<ProfileImportTarget> forEntry(const Entry& entry);

    bool operator==(const ProfileImportTarget&) const = default;
};

namespace ProfileImport {

// The system whose shell the import command is written for.
enum class HostOS { macOS, linuxDesktop };

#ifdef __APPLE__
inline constexpr HostOS currentHostOS = HostOS::macOS;
#else
inline constexpr HostOS currentHostOS = HostOS::linuxDesktop;
#endif

// What the user's lines gave.
struct Parsed {
    std::vector<ChromiumProfile> chromium;
    std::vector<FirefoxProfile> firefox;
    // Trimmed lines that were not accepted, in input order.
    std::vector<std::string> skipped;

    // Names of the accepted Chromium profiles, then of the accepted Firefox profiles.
    std::vector<std::string> names() const;

    bool operator==(const Parsed&) const = default;
};

// The browser page where the user can read a profile's folder or name ("about:profiles", "chrome://version",
// ...).
std::string manualSource(const BrowserCatalog::Known& browser);

// The shell command that prints the browser's profile list, one "folder | name" line per Chromium
// profile or one name per Firefox profile; none when the browser keeps no profile list.
// On Linux `installID` picks the install (desktop ID) whose folder is read; empty or unknown means
// the row's first install.
std::optional<std::string> command(const BrowserCatalog::Known& browser, std::string_view installID = {},
                                   HostOS os = currentHostOS);

// The profile lines of a profile list file's contents, joined by line feeds; empty when it lists none.
std::string lines(std::string_view fileBytes, const BrowserCatalog::Known& browser);

// The profiles in pasted or typed lines for a browser of `family`.
Parsed parse(std::string_view text, BrowserFamily family);

// The entry list after importing `parsed` for `app`: entries of the app's profiles refreshed
// in place, new ones inserted where the app's entries were.
std::vector<Entry> apply(const Parsed& parsed, const InstalledApp& app, const std::vector<Entry>& existing,
                         const std::set<std::string>& referenced);

} // namespace ProfileImport

} // namespace fw
