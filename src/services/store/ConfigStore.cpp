/*
 * Holds the configuration in memory and keeps it in step with config.json. Edits work on a copy
 * that setConfig compares with the current state, takes over, saves and announces. The bytes last
 * read or written are remembered, which lets both saving and reloading tell the store's own file
 * from one changed elsewhere. A rescan feeds its results through the same path, so it writes only
 * when something differs.
 */
#include "services/store/ConfigStore.h"

#include "core/browsers/CatalogEntries.h"
#include "core/browsers/InstallMoves.h"
#include "core/config/ConfigJson.h"
#include "services/store/AtomicFile.h"
#include "services/store/ConfigFile.h"
#include "services/store/ConfigLog.h"

#include <QDir>

#include <cstring>
#include <utility>

namespace fw {

ConfigStore::ConfigStore(QString directory, StoreServices services, QObject* parent)
    : QObject(parent)
    , directory_(std::move(directory))
    , services_(std::move(services)) {
    // The folder has to exist before rescan, which may save, and the saved entries have to be
    // loaded before scan results are merged into them.
    QDir().mkpath(directory_);
    load();
    if (services_.scan) rescan();
}

ConfigStore::~ConfigStore() = default;

QString ConfigStore::configPath() const {
    return QDir(directory_).filePath(QString::fromUtf8(kConfigFileName));
}

QString ConfigStore::imagesDirectory() const { return QDir(directory_).filePath(QStringLiteral("Images")); }

void ConfigStore::load() {
    removeStaleTemporaries(configPath().toStdString(), std::chrono::minutes(1));
    config_ = loadConfigFile(directory_.toStdString(), &knownBytes_);
}

void ConfigStore::save() {
    const std::string path = configPath().toStdString();
    // A file changed behind our back that does not read is the user's edit in progress: keep it.
    const ConfigFileBytes onDisk = readConfigFileBytes(path);
    // Only a file that differs from the known bytes and doesn't parse is set aside; the parse is
    // tried last, so an unchanged file costs just a comparison.
    if (onDisk.exists && onDisk.bytes != knownBytes_ && !(onDisk.bytes && readConfig(*onDisk.bytes))) {
        qCWarning(lcConfig, "%s does not read; set aside as %s before saving", path.c_str(),
                  kUnreadableFileName);
        setConfigFileAside(directory_.toStdString(), onDisk.bytes);
    }
    std::string bytes = writeConfig(config_);
    if (const auto error = replaceFileAtomically(path, bytes)) {
        // Once per run of failures: every change tries again, and a user looking for why
        // changes don't stick needs the first reason, not a flood.
        if (!saveFailureLogged_) qCWarning(lcConfig, "changes are not saved: %s", error->c_str());
        saveFailureLogged_ = true;
        // The change stays in memory and knownBytes_ still describes the last good file; the next
        // change tries to save again.
        return;
    }
    saveFailureLogged_ = false;
    // Recorded only after success, so that reloadFromDisk recognises the store's own write and
    // ignores it.
    knownBytes_ = std::move(bytes);
}

void ConfigStore::reloadFromDisk() {
    const std::string path = configPath().toStdString();
    const ConfigFileBytes onDisk = readConfigFileBytes(path);
    // A deleted file is written again by the next change; until then the configuration stays.
    if (!onDisk.exists || onDisk.bytes == knownBytes_) return;
    ConfigReadResult read = onDisk.bytes ? readConfig(*onDisk.bytes)
                                         : ConfigReadResult{std::nullopt, std::strerror(onDisk.error)};
    if (!read) {
        // Bad content is logged once until it changes. A file that gave no bytes has nothing to
        // compare, so each attempt is logged.
        if (onDisk.bytes != reportedBytes_ || !onDisk.bytes)
            qCWarning(lcConfig, "%s does not read, keeping the last good configuration: %s", path.c_str(),
                      read.error.c_str());
        reportedBytes_ = onDisk.bytes;
        return;
    }
    // Taken over even when the configuration turns out equal: a change of spacing alone notifies
    // nobody, yet the new bytes are now the known ones.
    knownBytes_ = onDisk.bytes;
    reportedBytes_.reset();
    if (*read.config == config_) return;
    config_ = std::move(*read.config);
    emit configChanged();
}

void ConfigStore::setConfig(AppConfig config) {
    if (config == config_) return;
    config_ = std::move(config);
    // Saving comes before the signal, so listeners run after the write was tried. They are
    // notified even if it failed, because the configuration in memory did change.
    save();
    emit configChanged();
}

void ConfigStore::editConfig(const std::function<void(AppConfig&)>& change) {
    // The copy is what lets setConfig see whether the edit altered anything; editing config_
    // directly would make both sides equal and skip the save.
    AppConfig next = config_;
    change(next);
    setConfig(std::move(next));
}

void ConfigStore::editEntries(const std::function<void(std::vector<Entry>&)>& change) {
    editConfig([&](AppConfig& config) { change(config.entries); });
}

void ConfigStore::setBlockedApps(std::vector<InstalledApp> apps) {
    if (apps == blockedApps_) return;
    blockedApps_ = std::move(apps);
    emit blockedAppsChanged();
}

void ConfigStore::setEntries(std::vector<Entry> entries) {
    std::set<std::string> known;
    for (const Entry& entry : config_.entries) known.insert(entry.id);
    // Applies only when the current entries share an icon mode. Entries already known keep theirs,
    // and a new one set to a custom image keeps that.
    if (const std::optional<IconMode> uniform = uniformIconMode(config_.entries)) {
        for (Entry& entry : entries) {
            if (!known.contains(entry.id) && entry.style.iconMode != IconMode::image)
                entry.style.iconMode = *uniform;
        }
    }
    editEntries([&](std::vector<Entry>& current) { current = std::move(entries); });
}

std::set<std::string> ConfigStore::ruleTargets() const {
    std::set<std::string> targets;
    for (const Rule& rule : config_.rules) targets.insert(rule.targetID);
    return targets;
}

void ConfigStore::rescan() {
    if (!services_.scan) return;
    BrowserScan scan = services_.scan();
    // A browser that changed its packaging keeps the user's entries and rules.
    AppConfig moved = config_;
    for (const auto& move : BrowserCatalog::followMovedInstalls(moved.entries, moved.rules, scan.entries)) {
        qCInfo(lcConfig, "%s is now installed as %s: %zu entries and %zu rules follow it", move.from.c_str(),
               move.to.c_str(), move.entries, move.rules);
    }
    setConfig(std::move(moved));
    // Read after the moved configuration is in place, because following a moved install can change
    // the rules and the merge needs their current targets.
    const std::set<std::string> referenced = ruleTargets();
    setBlockedApps(std::move(scan.blocked));
    std::set<std::string> blockedIDs;
    // Goes through blockedApps_ because scan.blocked has just been moved from.
    for (const InstalledApp& app : blockedApps_) blockedIDs.insert(app.bundleID);
    setEntries(BrowserCatalog::merge(config_.entries, scan.entries, referenced, blockedIDs));
}

// Uses setEntries like a rescan does, so newly imported profiles also take on the shared icon
// mode.
void ConfigStore::importProfiles(const ProfileImport::Parsed& parsed, const InstalledApp& app) {
    setEntries(ProfileImport::apply(parsed, app, config_.entries, ruleTargets()));
}

} // namespace fw
