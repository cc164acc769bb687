/*
 * Finds the installed browsers that the catalog knows and turns their profile lists into entries.
 * A scan takes the registry's web link handlers, puts them in catalog order and, for each one,
 * reads the profile list from the first profile folder present. The outcome, found, blocked or
 * missing, decides whether entries come from the list, from profile folders detected on disk or
 * from the application alone. Firefox-family browsers also get the profiles held in their group
 * stores.
 */
#include "services/discovery/BrowserDiscovery.h"

#include "core/browsers/BrowserCatalog.h"
#include "core/browsers/CatalogEntries.h"
#include "core/browsers/TextLines.h"
#include "platform/api/AppRegistry.h"
#include "services/discovery/FirefoxGroupStore.h"
#include "services/discovery/ProfileFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <tuple>

namespace fw {

Q_LOGGING_CATEGORY(lcDiscovery, "forkwright.discovery")

namespace {

// Where `app` sorts in a scan: by catalog row, then by the row's list of Linux installs.
std::pair<std::size_t, std::size_t> catalogPosition(const BrowserCatalog::Known& row, const std::string& id) {
    // The index is a pointer difference, so `row` must be the element inside the catalog's own
    // table; a copy would give a meaningless number.
    const std::size_t rowIndex = static_cast<std::size_t>(&row - BrowserCatalog::known().data());
    const BrowserCatalog::LinuxInstall* install = BrowserCatalog::linuxInstall(row, id);
    // An ID outside the row's list sorts after the listed ones: with three installs it gets index
    // 3.
    const std::size_t installIndex =
        install ? static_cast<std::size_t>(install - row.linuxInstalls.data()) : row.linuxInstalls.size();
    return {rowIndex, installIndex};
}

// A folder counts as present when stat finds it, and also when we may not even look: then
// reading the list inside reports the refusal.
bool folderPresent(const std::string& path) {
    struct stat info {};
    // Something other than a folder under that name counts as absent, so the search moves on to
    // the next candidate.
    if (::stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    return errno == EACCES || errno == EPERM;
}

} // namespace

BrowserDiscovery::BrowserDiscovery(AppRegistry& apps, std::string home, std::string configHome,
                                   FileReader readFile)
    : apps_(apps)
    , home_(std::move(home))
    , configHome_(std::move(configHome))
    , readFile_(std::move(readFile)) {}

std::vector<InstalledApp> BrowserDiscovery::installedBrowsers() const {
    struct Found {
        std::pair<std::size_t, std::size_t> position;
        InstalledApp app;
    };
    std::vector<Found> found;
    std::set<std::string> seen;
    for (InstalledApp& app : apps_.webLinkHandlers()) {
        const BrowserCatalog::Known* row = BrowserCatalog::known(app.bundleID);
        // Handlers unknown to the catalog are dropped, and of several with the same ID the first
        // one stays.
        if (!row || !seen.insert(app.bundleID).second) continue;
        // The position is worked out before the application is moved, because it still needs the
        // ID. Braced initialisers run from left to right, so keep this order.
        found.push_back({catalogPosition(*row, app.bundleID), std::move(app)});
    }
    // Position (2, 0) comes before (2, 1), and both before (3, 0). Equal positions keep the
    // registry's order.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.position < b.position; });
    std::vector<InstalledApp> result;
    result.reserve(found.size());
    for (Found& item : found) result.push_back(std::move(item.app));
    return result;
}

std::optional<std::string> BrowserDiscovery::profileFolder(const InstalledApp& app) const {
    const std::vector<std::string> candidates =
        BrowserCatalog::profileFolderCandidates(app.bundleID, home_, configHome_);
    // The order of the candidates is their priority: the first one present wins, even if a later
    // one exists too.
    for (const std::string& folder : candidates)
        if (folderPresent(folder)) return folder;
    return std::nullopt;
}

// Sorts the result of the read into three cases. A refused read is kept apart from a missing file
// because entriesOf() and scan() treat a blocked browser differently; any other error counts as
// missing.
ProfileData BrowserDiscovery::profileData(const InstalledApp& app) const {
    const BrowserCatalog::Known* row = BrowserCatalog::known(app.bundleID);
    if (!row || !row->supportDirectory) return ProfileData::missing();
    const std::optional<std::string> fileName = BrowserCatalog::profileListFile(row->family);
    const std::vector<std::string> candidates =
        BrowserCatalog::profileFolderCandidates(app.bundleID, home_, configHome_);
    if (!fileName || candidates.empty()) return ProfileData::missing();

    // With no folder present, the first candidate is where the browser would put its list.
    const std::string folder = profileFolder(app).value_or(candidates.front());
    FileRead read = readFile_(folder + "/" + *fileName);
    if (read.ok) return ProfileData::found(std::move(read.bytes));
    if (read.error == EACCES || read.error == EPERM) {
        qCCritical(lcDiscovery, "%s: profile list is blocked", app.bundleID.c_str());
        return ProfileData::blocked();
    }
    qCInfo(lcDiscovery, "%s: no profile list: %s", app.bundleID.c_str(),
           std::generic_category().message(read.error).c_str());
    return ProfileData::missing();
}

// Works without the profile list: the catalog proposes paths relative to the profile folder, and
// each is checked for existence on disk. entriesOf() turns to this when the list is blocked.
std::vector<ChromiumProfile> BrowserDiscovery::detectedProfiles(const InstalledApp& app) const {
    const BrowserCatalog::Known* row = BrowserCatalog::known(app.bundleID);
    if (!row || !row->supportDirectory) return {};
    const std::optional<std::string> folder = profileFolder(app);
    if (!folder) return {};
    const std::string base = *folder + "/";
    return BrowserCatalog::detectedChromiumProfiles(
        [&base](const std::string& relative) { return pathExists(base + relative); });
}

std::vector<std::string> BrowserDiscovery::groupStores(const std::string& folder,
                                                       std::string_view ini) const {
    const std::string groups = folder + "/Profile Groups";
    std::vector<std::string> stores;
    const std::vector<std::string> named = BrowserCatalog::firefoxStoreIDs(ini);
    for (const std::string& id : named) stores.push_back(groups + "/" + id + ".sqlite");
    // IDs named in the ini text settle the matter, and the folder is searched just when there are
    // none. Named paths are returned unchecked, so the caller has to test that they exist.
    if (!named.empty()) return stores;
    std::error_code error;
    // If the groups folder cannot be opened, the iterator starts at its end and the result is
    // empty.
    for (const auto& item : std::filesystem::directory_iterator(groups, error)) {
        if (item.path().extension() == ".sqlite" && item.is_regular_file(error))
            stores.push_back(item.path());
    }
    // Directory order is not fixed; sorting keeps the order of stores, and of the profiles read
    // from them, the same from scan to scan.
    std::sort(stores.begin(), stores.end());
    return stores;
}

std::vector<FirefoxProfile> BrowserDiscovery::firefoxProfiles(const InstalledApp& app,
                                                              std::string_view ini) const {
    std::vector<FirefoxProfile> listed = BrowserCatalog::firefoxProfiles(ini);
    const std::optional<std::string> folder = profileFolder(app);
    // Without a folder there is no place to look for stores, so the profiles from the ini text
    // stand alone.
    if (!folder) return listed;
    std::vector<FirefoxGroupProfile> rows;
    for (const std::string& store : groupStores(*folder, ini)) {
        // A store profiles.ini names but that is not there yet (or any more) holds no profile.
        if (!pathExists(store)) continue;
        GroupStoreRead read = readGroupStore(store);
        if (!read.ok) {
            // The key joins path and error text, so a repeated failure is logged once per
            // discovery object, while a new error from the same store is logged again.
            if (reportedStores_.insert(store + "\n" + read.error).second)
                qCWarning(lcDiscovery, "%s: profile group store %s is skipped: %s", app.bundleID.c_str(),
                          store.c_str(), read.error.c_str());
            // One unreadable store costs its own profiles but not those of the others.
            continue;
        }
        rows.insert(rows.end(), std::make_move_iterator(read.profiles.begin()),
                    std::make_move_iterator(read.profiles.end()));
    }
    return BrowserCatalog::withGroupProfiles(
        std::move(listed), BrowserCatalog::firefoxProfileFolders(ini, *folder), rows, *folder,
        [](const std::string& path) { return pathExists(path); });
}

// Sets `blocked` to true when the list may not be read and otherwise leaves it alone, so the
// caller must start it at false.
std::vector<Entry> BrowserDiscovery::entriesOf(const InstalledApp& app, bool& blocked) const {
    const ProfileData data = profileData(app);
    switch (data.status) {
    case ProfileData::Status::found: {
        const BrowserCatalog::Known* row = BrowserCatalog::known(app.bundleID);
        // The ini parsers work on the repaired text, while the Chromium parser gets the bytes as
        // read.
        const std::string ini = repairedUtf8(data.bytes);
        return BrowserCatalog::entries(app, BrowserCatalog::chromiumProfiles(data.bytes),
                                       row && row->family == BrowserFamily::firefox
                                           ? firefoxProfiles(app, ini)
                                           : BrowserCatalog::firefoxProfiles(ini));
    }
    case ProfileData::Status::blocked: {
        blocked = true;
        const BrowserCatalog::Known* row = BrowserCatalog::known(app.bundleID);
        // Profiles can be detected on disk for the Chromium family; other blocked browsers fall
        // through to the entries made without profiles.
        if (row && row->family == BrowserFamily::chromium)
            return BrowserCatalog::detectedEntries(app, detectedProfiles(app));
        break;
    }
    case ProfileData::Status::missing:
        break;
    }
    return BrowserCatalog::entries(app, {}, {});
}

BrowserDiscovery::Scan BrowserDiscovery::scan() const {
    Scan result;
    for (const InstalledApp& app : installedBrowsers()) {
        bool blocked = false;
        std::vector<Entry> entries = entriesOf(app, blocked);
        // A blocked browser is reported here and can still add entries below, so the two lists may
        // overlap.
        if (blocked) result.blocked.push_back(app);
        result.entries.insert(result.entries.end(), std::make_move_iterator(entries.begin()),
                              std::make_move_iterator(entries.end()));
    }
    return result;
}

} // namespace fw
