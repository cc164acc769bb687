/*
 * Finds the configuration file and loads it for the commands that need one. A failed load leaves
 * `config` empty and puts the reason in `error`.
 */
#include "app/cli/ConfigPath.h"

#include "core/config/ConfigJson.h"
#include "core/text/Printable.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fw::cli {

std::filesystem::path defaultConfigPath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        base = xdg;
    } else {
        // Without HOME the path becomes relative, starting at .config in the working directory.
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home ? home : "") / ".config";
    }
    return base / "Forkwright" / "config.json";
}

LoadedConfig loadConfig(const std::optional<std::string>& named) {
    const std::filesystem::path path = named ? std::filesystem::path(*named) : defaultConfigPath();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // Saved before the exists call below, which may overwrite errno and so change the reason
        // reported.
        const int error = errno;
        std::error_code ignored;
        // Only the unnamed default may be missing; the result is then a default-constructed
        // AppConfig with no error.
        if (!named && !std::filesystem::exists(path, ignored)) return {AppConfig{}, {}};
        return {std::nullopt, printable(path.string()) + ": " + std::strerror(error)};
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    ConfigReadResult read = readConfig(bytes.str());
    return {std::move(read.config), std::move(read.error)};
}

} // namespace fw::cli
