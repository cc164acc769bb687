#pragma once

#include "core/browsers/BrowserCatalog.h"
#include "core/browsers/CatalogEntries.h"
#include "gui/pages/PageServices.h"
#include "platform/fake/FakePlatform.h"
#include "services/store/ConfigStore.h"
#include "support/GuiTestApp.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fw::testing {

// A store on a temporary folder with a scripted scan, and the page services of a fake platform
// whose clipboard and dialogs the tests read and script.
class BrowsersTest : public ::testing::Test {
protected:
    QApplication& app = test::guiApp();
    QTemporaryDir temp;
    FakePlatform platform;
    BrowserScan scan;
    std::unique_ptr<ConfigStore> store;
    PageServices services;

    // An application file that exists, as discovery finds it.
    std::string installed(const std::string& id) {
        const QString path = temp.filePath("applications/" + QString::fromStdString(id) + ".desktop");
        write(path, "[Desktop Entry]\nName=" + id + "\n");
        return path.toStdString();
    }

    // Writes `bytes` to a file in the temporary folder; its path.
    QString write(const QString& path, const std::string& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    // The entries discovery builds for an installed `id` with these Chromium profiles.
    std::vector<Entry> browser(const std::string& id, const std::vector<ChromiumProfile>& profiles = {}) {
        return BrowserCatalog::entries(InstalledApp{id, installed(id), id}, profiles, {});
    }

    ConfigStore& open(std::vector<Entry> entries, std::vector<InstalledApp> blocked = {}) {
        scan.entries = std::move(entries);
        scan.blocked = std::move(blocked);
        store = std::make_unique<ConfigStore>(
            temp.filePath("Forkwright"),
            StoreServices{[this] { return scan; }, &platform.fakeDialogs, &platform.appRegistry});
        services = pageServices(platform, store.get(), [] {});
        services.profileFolder = [this](const InstalledApp& browserApp) -> std::optional<std::string> {
            return temp.filePath("profiles/" + QString::fromStdString(browserApp.bundleID)).toStdString();
        };
        return *store;
    }

    // Types `text` as keys; each line break is a Return key.
    static void typeText(QWidget* widget, const QString& text) {
        const QStringList lines = text.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) QTest::keyClick(widget, Qt::Key_Return);
            QTest::keyClicks(widget, lines[i]);
        }
    }

    static DesktopApp desktopApp(const std::string& id, const std::string& path, const std::string& name) {
        DesktopApp app;
        app.id = id;
        app.path = path;
        app.name = name;
        return app;
    }

    std::vector<std::string> listedIDs() const {
        std::vector<std::string> ids;
        for (const Entry& entry : store->listedEntries()) ids.push_back(entry.id);
        return ids;
    }
};

} // namespace fw::testing
