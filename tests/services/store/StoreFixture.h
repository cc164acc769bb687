/*
 * Gives store tests a ConfigStore that runs on real files in a temporary folder while its
 * surroundings are scripted. A test fills in `scan`, `dialogs` and `apps`, writes a config if it
 * needs one, then calls open() or openWith() and checks the result through the store, the counters
 * or savedConfig(). The free functions build entries and rules with usable defaults and move raw
 * bytes to and from disk.
 */
#pragma once

#include "core/config/ConfigJson.h"
#include "platform/fake/FakeAppRegistry.h"
#include "platform/fake/FakeDialogs.h"
#include "services/store/ConfigStore.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace fw::testing {

namespace fs = std::filesystem;

// A file that is missing or empty gives an empty string, so callers can't tell the two apart here.
inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A plain entry of an application whose file is `appPath`.
inline Entry makeEntry(const std::string& id, const std::string& appPath, IconMode mode = IconMode::app) {
    Entry entry;
    entry.id = id;
    // Cuts the id at the first '#': "firefox#work" gives "firefox". Without a '#', find() returns
    // npos and substr() keeps the whole id.
    entry.bundleID = id.substr(0, id.find('#'));
    entry.appPath = appPath;
    entry.browserName = entry.bundleID;
    entry.style = EntryStyle{id, "Ab", "#2F5FD0", "", mode, std::nullopt};
    entry.defaultStyle = entry.style;
    return entry;
}

inline Rule makeRule(const std::string& pattern, const std::string& targetID,
                     RuleKind kind = RuleKind::domain) {
    Rule rule;
    rule.id = Uuid::random();
    rule.pattern = pattern;
    rule.kind = kind;
    rule.targetID = targetID;
    return rule;
}

inline std::vector<std::string> idsOf(const std::vector<Entry>& entries) {
    std::vector<std::string> ids;
    for (const Entry& entry : entries) ids.push_back(entry.id);
    return ids;
}

// A store on a fresh temporary folder, with scripted scan results and dialog answers.
class StoreTest : public ::testing::Test {
protected:
    fs::path root() const { return temp_.path().toStdString(); }
    fs::path folder() const { return root() / "Forkwright"; }
    fs::path configFile() const { return folder() / "config.json"; }

    // An application file that exists, as discovery would find it.
    std::string installedApp(const std::string& id) {
        const fs::path path = root() / "applications" / (id + ".desktop");
        writeBytes(path, "[Desktop Entry]\nName=" + id + "\n");
        return path.string();
    }

    void saveConfig(const AppConfig& config) { writeBytes(configFile(), writeConfig(config)); }

    AppConfig savedConfig() const {
        ConfigReadResult read = readConfig(readBytes(configFile()));
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value. An unreadable file fails the test and yields a default config.
        EXPECT_TRUE(read) << read.error;
        return read.config.value_or(AppConfig{});
    }

    // Calling this again replaces the store, so references from an earlier call dangle. The
    // counters carry on, and signals sent during construction are not counted.
    ConfigStore& open() {
        store_ = std::make_unique<ConfigStore>(QString::fromStdString(folder().string()),
                                               StoreServices{[this] {
                                                                 ++scans;
                                                                 // Reads `scan` at call time, so a test can change it
                                                                 // after opening and the next scan sees the change.
                                                                 return scan;
                                                             },
                                                             &dialogs, &apps});
        QObject::connect(store_.get(), &ConfigStore::configChanged, [this] { ++configSignals; });
        QObject::connect(store_.get(), &ConfigStore::blockedAppsChanged, [this] { ++blockedSignals; });
        return *store_;
    }

    // The store after saving `config` and scanning exactly its entries again.
    ConfigStore& openWith(const AppConfig& config) {
        saveConfig(config);
        // Custom entries stay out of the scan: one found and one custom entry in `config` give a
        // scan of one.
        scan.entries.clear();
        for (const Entry& entry : config.entries)
            if (!entry.isCustom) scan.entries.push_back(entry);
        return open();
    }

    BrowserScan scan;
    FakeDialogs dialogs;
    FakeAppRegistry apps;
    int scans = 0;
    int configSignals = 0;
    int blockedSignals = 0;

private:
    // Declared before `store_`, so the store is destroyed before its folder is removed.
    QTemporaryDir temp_;
    std::unique_ptr<ConfigStore> store_;
};

} // namespace fw::testing
