#pragma once

#include "core/model/AppConfig.h"

#include <string>
#include <vector>

namespace fw {

// One installed application. On Linux: the desktop ID, the desktop file's path and,
// for `name`, the desktop ID again.
struct InstalledApp {
    std::string bundleID;
    std::string path;
    std::string name;

    bool operator==(const InstalledApp&) const = default;
};

// The result of one discovery scan.
struct BrowserScan {
    // Entries of the installed known browsers, in catalog order, each browser's entries together.
    std::vector<Entry> entries;
    // Installed known browsers whose profile list could not be read, in catalog order.
    std::vector<InstalledApp> blocked;

    bool operator==(const BrowserScan&) const = default;
};

} // namespace fw
