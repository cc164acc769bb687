#pragma once

#include <string>
#include <vector>

namespace fw::desktop {

// The "applications" folders of $XDG_DATA_HOME (default ~/.local/share) and of every folder
// in $XDG_DATA_DIRS (default /usr/local/share:/usr/share), highest precedence first, as the
// environment names them now. Relative paths are ignored, as the XDG base directory rules say.
std::vector<std::string> applicationDirs();

// Every desktop ID (the path below "applications" with "/" replaced by "-" and without
// ".desktop") with the files that carry it, highest precedence first; sorted by ID.
struct DesktopIdFiles {
    std::string id;
    std::vector<std::string> paths;
};
std::vector<DesktopIdFiles> desktopFiles(const std::vector<std::string>& dirs);

// The desktop ID of `path` when it lies below one of `dirs`, else its file name without
// ".desktop".
std::string desktopIdOf(const std::string& path, const std::vector<std::string>& dirs);

} // namespace fw::desktop
