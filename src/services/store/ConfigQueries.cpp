/*
 * Answers questions about the store's current entries without changing them. The list queries
 * return copies, so a caller's result stays valid when a later change replaces the configuration.
 * Finding browsers that need a profile import combines the blocked browsers of the last rescan
 * with the entries saved for them.
 */
#include "core/browsers/BrowserCatalog.h"
#include "core/browsers/CatalogEntries.h"
#include "services/store/ConfigStore.h"

#include <QDir>

#include <algorithm>
#include <filesystem>

namespace fw {

namespace {

// Firefox counts as incomplete only when no unremoved profile entry is left. Any other family
// needs a visible Chromium profile that still shows its folder name, e.g. label and payload both
// "Profile 1"; with no live profiles it is not incomplete.
bool looksIncomplete(const std::vector<const Entry*>& entries, std::optional<BrowserFamily> family) {
    std::vector<const Entry*> liveProfiles;
    for (const Entry* entry : entries)
        if (BrowserCatalog::isProfileEntry(*entry) && !entry->isRemoved()) liveProfiles.push_back(entry);
    if (family == BrowserFamily::firefox) return liveProfiles.empty();
    // A label equal to the folder name means the profile's own name could not be read.
    return std::any_of(liveProfiles.begin(), liveProfiles.end(), [](const Entry* entry) {
        return entry->isVisible && entry->launchMode.kind == LaunchMode::Kind::chromiumProfile &&
               entry->style.label == entry->launchMode.payload;
    });
}

} // namespace

std::vector<Entry> ConfigStore::listedEntries() const {
    std::vector<Entry> listed;
    for (const Entry& entry : config_.entries)
        if (!entry.isRemoved()) listed.push_back(entry);
    return listed;
}

std::vector<Entry> ConfigStore::pickerEntries() const {
    std::vector<Entry> offered;
    for (const Entry& entry : config_.entries) {
        if (entry.isRemoved() || !entry.isVisible) continue;
        std::error_code error;
        // The error_code overload keeps a failed check from throwing; such an entry is left out
        // like a missing one.
        if (std::filesystem::exists(entry.appPath, error)) offered.push_back(entry);
    }
    return offered;
}

std::optional<Entry> ConfigStore::entry(const std::string& id) const {
    const auto found = std::find_if(config_.entries.begin(), config_.entries.end(),
                                    [&](const Entry& entry) { return entry.id == id; });
    if (found == config_.entries.end()) return std::nullopt;
    return *found;
}

std::vector<InstalledApp> ConfigStore::browsersMissingProfiles() const {
    std::vector<InstalledApp> missing;
    for (const InstalledApp& app : blockedApps_) {
        std::vector<const Entry*> entries;
        for (const Entry& entry : config_.entries)
            if (entry.bundleID == app.bundleID) entries.push_back(&entry);
        // A browser whose entries the user removed altogether is not brought up again for an
        // import.
        const bool allRemoved = std::all_of(entries.begin(), entries.end(),
                                            [](const Entry* entry) { return entry->isRemoved(); });
        if (entries.empty() || allRemoved) continue;

        std::optional<BrowserFamily> family;
        // A browser the catalog doesn't know keeps an empty family and gets the label test.
        if (const BrowserCatalog::Known* row = BrowserCatalog::known(app.bundleID)) family = row->family;
        if (looksIncomplete(entries, family)) missing.push_back(app);
    }
    return missing;
}

// A file that is missing or can't be decoded also gives a null image.
QImage ConfigStore::image(const EntryStyle& style) const {
    if (!style.imageFile) return {};
    return QImage(QDir(imagesDirectory()).filePath(QString::fromStdString(*style.imageFile)));
}

} // namespace fw
