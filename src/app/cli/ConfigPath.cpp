#include "app/cli/ConfigPath.h"

#include <cstdlib>

namespace fw::cli {

std::filesystem::path defaultConfigPath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home ? home : "") / ".config";
    }
    return base / "Forkwright" / "config.json";
}

} // namespace fw::cli
