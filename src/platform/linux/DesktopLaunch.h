#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fw::desktop {

// The keys of a desktop file that launching and naming need.
struct DesktopFile {
    std::string name;
    // Exec after the key file's own unescaping, field codes included.
    std::string exec;
    // Path: the working folder for the program; may be empty.
    std::string workingDir;
    std::string icon;
    bool noDisplay = false;
};

// Reads the [Desktop Entry] group; none when the file is gone or is no desktop file.
std::optional<DesktopFile> read(const std::string& path);

// Opens `url` with the application of the desktop file through GIO. `startupID`, when not
// empty, is handed to the application as its X11 startup-notification ID. The error text, or none.
std::optional<std::string> openURL(const std::string& path, const std::string& url,
                                   const std::string& startupID);

// Runs the desktop file's Exec program (field codes dropped) with exactly `arguments` after
// its own, as separate argv elements and never through a shell, in a new session, detached
// so it outlives Forkwright. The error text, or none.
std::optional<std::string> runDetached(const std::string& path, const std::vector<std::string>& arguments,
                                       const std::string& startupID);

} // namespace fw::desktop
