#pragma once

#include <filesystem>

namespace fw::cli {

// $XDG_CONFIG_HOME/Forkwright/config.json, with ~/.config when XDG_CONFIG_HOME is unset or empty.
std::filesystem::path defaultConfigPath();

} // namespace fw::cli
