#pragma once

#include "core/browsers/InstalledApp.h"

#include <optional>
#include <string>
#include <vector>

namespace fw {

// One installed application as its desktop entry describes it.
struct DesktopApp {
    std::string id;             // desktop-file ID without ".desktop", e.g. "org.mozilla.firefox"
    std::string path;           // the desktop file's path
    std::string name;           // Name, localised for the current locale
    std::string exec;           // Exec line as written, field codes included
    std::string icon;           // Icon: a theme icon name or an absolute path; may be empty
    std::string startupWMClass; // StartupWMClass; may be empty
    bool noDisplay = false;     // NoDisplay=true: kept out of menus and application lists

    bool operator==(const DesktopApp&) const = default;
};

// Installed applications (desktop entries) as the XDG data directories describe them.
// Every call reads the current state: a desktop file added or removed, or a change of
// XDG_DATA_HOME / XDG_DATA_DIRS in this process, shows in the next call.
class AppRegistry {
public:
    static constexpr const char* kWebLinkType = "x-scheme-handler/https";

    virtual ~AppRegistry();

    // Applications whose MimeType lists `contentType`, one per desktop ID (the first by XDG
    // precedence), in the system's order. For each: InstalledApp{id, desktop file path, id}.
    virtual std::vector<InstalledApp> handlers(const std::string& contentType) = 0;

    // One application by desktop ID ("firefox" or "firefox.desktop") or by the absolute path
    // of its desktop file; none when there is no such valid entry.
    virtual std::optional<DesktopApp> find(const std::string& idOrPath) = 0;

    // Every application shown to users (not NoDisplay, not Hidden, valid for this desktop),
    // sorted by name.
    virtual std::vector<DesktopApp> visibleApps() = 0;

    // The applications that open web links.
    std::vector<InstalledApp> webLinkHandlers() { return handlers(kWebLinkType); }
};

} // namespace fw
