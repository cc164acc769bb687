#pragma once

#include "core/model/AppConfig.h"

#include <filesystem>
#include <optional>
#include <string>

namespace fw {

inline constexpr const char* kConfigFileName = "config.json";
inline constexpr const char* kUnreadableFileName = "config.unreadable.json";

// The configuration stored in `folder`. With no config.json there, the defaults. A config.json
// that exists but does not read as a configuration is set aside as config.unreadable.json
// (replacing an earlier one) so the next save cannot overwrite the user's only copy, and the
// defaults are used. `goodBytes`, when given, receives the bytes of a file that read.
AppConfig loadConfigFile(const std::filesystem::path& folder,
                         std::optional<std::string>* goodBytes = nullptr);

// The configuration file as found on disk.
struct ConfigFileBytes {
    bool exists = true;
    // None when the file exists but could not be read.
    std::optional<std::string> bytes;
    int error = 0;
};
ConfigFileBytes readConfigFileBytes(const std::filesystem::path& file);

// Moves config.json in `folder` aside as config.unreadable.json, replacing an earlier one.
// `bytes` is what the file held, when it could be read.
void setConfigFileAside(const std::filesystem::path& folder, const std::optional<std::string>& bytes);

} // namespace fw
