#pragma once

#include "core/model/AppConfig.h"

#include <filesystem>

namespace fw {

inline constexpr const char* kConfigFileName = "config.json";
inline constexpr const char* kUnreadableFileName = "config.unreadable.json";

// The configuration stored in `folder`. With no config.json there, the defaults. A config.json
// that exists but does not read as a configuration is set aside as config.unreadable.json
// (replacing an earlier one) so the next save cannot overwrite the user's only copy, and the
// defaults are used.
AppConfig loadConfigFile(const std::filesystem::path& folder);

} // namespace fw
