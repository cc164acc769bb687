#pragma once

#include "core/browsers/InstalledApp.h"
#include "core/browsers/ProfileReaders.h"
#include "services/discovery/ProfileData.h"
#include "services/discovery/ProfileFile.h"

#include <QLoggingCategory>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

Q_DECLARE_LOGGING_CATEGORY(lcDiscovery)

class AppRegistry;

// Finds the installed browsers the catalog knows, reads their profile lists from the user's
// home folder and builds their entries. Synchronous; every call looks at the disk afresh.
class BrowserDiscovery {
public:
    using Scan = BrowserScan;

    using FileReader = std::function<FileRead(const std::string& path)>;

    // `home` is the user's home folder, `configHome` $XDG_CONFIG_HOME as set (empty when
    // unset, meaning `home`/.config). `readFile` reads profile lists.
    BrowserDiscovery(AppRegistry& apps, std::string home, std::string configHome,
                     FileReader readFile = readRegularFile);

    // The known browsers among the web-link handlers, in catalog order, with their entries.
    Scan scan() const;

    // The installed known browsers, one per desktop ID, in catalog order.
    std::vector<InstalledApp> installedBrowsers() const;

    // The profile list of `app`'s install: "Local State" or "profiles.ini" in the first of the
    // install's profile folders that exists.
    ProfileData profileData(const InstalledApp& app) const;

    // Chromium profile folders guessed in `app`'s profile folder when its list is unreadable.
    std::vector<ChromiumProfile> detectedProfiles(const InstalledApp& app) const;

    // The first of the install's profile folders that exists (or that we may not even look
    // into); none for browsers outside the catalog or without profile folders.
    std::optional<std::string> profileFolder(const InstalledApp& app) const;

    // The profile-group stores of the Firefox folder `folder`: those profiles.ini names by
    // StoreID, or every store in "Profile Groups" when it names none.
    std::vector<std::string> groupStores(const std::string& folder, std::string_view ini) const;

private:
    std::vector<Entry> entriesOf(const InstalledApp& app, bool& blocked) const;
    // profiles.ini's profiles followed by those of the install's profile groups.
    std::vector<FirefoxProfile> firefoxProfiles(const InstalledApp& app, std::string_view ini) const;

    AppRegistry& apps_;
    std::string home_;
    std::string configHome_;
    FileReader readFile_;
    // Group stores already reported as unreadable, with why: each is logged once, not every scan.
    mutable std::set<std::string> reportedStores_;
};

} // namespace fw
