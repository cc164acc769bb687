#pragma once

#include "platform/api/AppRegistry.h"

namespace fw {

// Desktop entries read through GIO. Every call walks the XDG data directories named by the
// environment at that moment and loads the desktop files afresh, so it never answers from
// GIO's process-wide cache (which keeps the directories of the first call and learns of new
// files only from asynchronous file monitors).
class LinuxAppRegistry final : public AppRegistry {
public:
    std::vector<InstalledApp> handlers(const std::string& contentType) override;
    std::optional<DesktopApp> find(const std::string& idOrPath) override;
    std::vector<DesktopApp> visibleApps() override;
};

} // namespace fw
