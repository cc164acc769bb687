#pragma once

#include "core/browsers/InstalledApp.h"
#include "core/browsers/ProfileImport.h"
#include "core/model/AppConfig.h"
#include "services/store/StoreServices.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fw {

// The one owner of the configuration while the program runs. Loads config.json from its folder
// at creation (setting aside a file it cannot read), rescans the installed browsers, and writes
// the file again, atomically, after every change that alters the configuration.
//
// Every change goes through one path: a change that leaves the configuration equal notifies
// nobody and writes nothing; any other change emits configChanged() and saves at once.
// Main thread only.
class ConfigStore : public QObject {
    Q_OBJECT

public:
    // `directory` is the store's folder, e.g. $XDG_CONFIG_HOME/Forkwright; created when missing.
    ConfigStore(QString directory, StoreServices services, QObject* parent = nullptr);
    ~ConfigStore() override;

    const AppConfig& config() const { return config_; }
    void setConfig(AppConfig config);
    // Changes the configuration in place, as one change.
    void editConfig(const std::function<void(AppConfig&)>& change);

    // Installed browsers whose profile list could not be read, as found by the last rescan.
    const std::vector<InstalledApp>& blockedApps() const { return blockedApps_; }

    const QString& directory() const { return directory_; }
    QString configPath() const;
    QString imagesDirectory() const;

    // Entries not marked removed, in order.
    std::vector<Entry> listedEntries() const;
    // Listed, visible entries whose application file exists (checked on every call).
    std::vector<Entry> pickerEntries() const;
    // The first entry with this id, removed entries included.
    std::optional<Entry> entry(const std::string& id) const;
    // Blocked browsers whose profile entries look incomplete, so the user is offered an import.
    std::vector<InstalledApp> browsersMissingProfiles() const;
    // The custom image of a style from the Images folder; a null image when there is none.
    QImage image(const EntryStyle& style) const;

    // Scans the installed browsers and merges them into the entry list. A store made without a
    // scanner keeps its entries as saved.
    void rescan();

    // Takes up a change made to config.json outside this store (by a command, by hand): a file
    // that reads replaces the configuration as one change, notified but not written back; one
    // that does not read is logged and the last good configuration stays. A save while the file
    // does not read first sets it aside as config.unreadable.json, so the edit is not lost.
    void reloadFromDisk();

    // Editing operations. Ids that no entry or rule has change nothing.
    void updateEntry(const std::string& id, const std::function<void(Entry&)>& change);
    void moveEntry(const std::string& id, const std::string& before);
    // Swaps with the listed entry `by` places away; removed entries keep their places.
    void moveEntry(const std::string& id, int by);
    void removeEntries(const std::set<std::string>& ids);
    void restoreRemovedEntries();
    // Lets the user choose an application; the id of its (new or restored) entry, or none.
    std::optional<std::string> addCustomApp();
    void chooseCustomImage(const std::string& entryID);
    void moveRule(const Uuid& id, const Uuid& before);
    void moveRule(const Uuid& id, int by);
    // Puts the rule at `index` among all rules; an index past the end puts it last.
    void moveRuleTo(const Uuid& id, std::size_t index);
    // Inserts `rule` at `index` (past the end or none: last).
    void addRule(Rule rule, std::optional<std::size_t> index = std::nullopt);
    void removeRule(const Uuid& id);
    void setRuleEnabled(const Uuid& id, bool enabled);
    // Puts a new domain rule for `host` first, replacing an unrestricted domain rule for it.
    void rememberRule(const std::string& host, const std::string& targetID);
    // Applies profile names the user imported for `app` to its entries.
    void importProfiles(const ProfileImport::Parsed& parsed, const InstalledApp& app);

signals:
    void configChanged();
    void blockedAppsChanged();

private:
    void load();
    void save();
    void setBlockedApps(std::vector<InstalledApp> apps);
    // Replaces the entry list; entries new to the list follow the icon mode all entries share.
    void setEntries(std::vector<Entry> entries);
    void editEntries(const std::function<void(std::vector<Entry>&)>& change);
    std::set<std::string> ruleTargets() const;

    QString directory_;
    StoreServices services_;
    AppConfig config_;
    std::vector<InstalledApp> blockedApps_;
    bool saveFailureLogged_ = false;
    // config.json's bytes as this store last read or wrote them; none before either.
    std::optional<std::string> knownBytes_;
    // The unreadable bytes last reported, so one bad edit is logged once.
    std::optional<std::string> reportedBytes_;
};

} // namespace fw
