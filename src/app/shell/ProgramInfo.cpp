/*
 * Finds the home and configuration folders from the environment, with fallbacks when a variable is
 * missing.
 */
#include "app/shell/ProgramInfo.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace fw {

std::string homeDirectory() {
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

std::string configHomeSetting() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    return configHome ? configHome : "";
}

std::string configDirectory() {
    const std::string configHome = configHomeSetting();
    // Unset and empty XDG_CONFIG_HOME end alike: home "/home/a" gives
    // "/home/a/.config/Forkwright".
    return (configHome.empty() ? homeDirectory() + "/.config" : configHome) + "/Forkwright";
}

} // namespace fw
