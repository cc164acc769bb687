#pragma once

#include "core/model/AppConfig.h"

#include <filesystem>
#include <optional>
#include <string>

namespace fw::cli {

// $XDG_CONFIG_HOME/Forkwright/config.json, with ~/.config when XDG_CONFIG_HOME is unset or empty.
std::filesystem::path defaultConfigPath();

struct LoadedConfig {
    std::optional<AppConfig> config;
    // The reader's message, or the file's path and why it could not be opened.
    std::string error;
};

// Reads the configuration named on the command line, or the user's. A missing default file is
// the default configuration; a named file must exist. Never creates or changes a file.
LoadedConfig loadConfig(const std::optional<std::string>& named);

} // namespace fw::cli
