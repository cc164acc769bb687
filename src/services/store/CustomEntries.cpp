/*
 * Adds what the user picks in a dialog: an application as an entry, or an image as an entry's
 * icon. Both operations check that the needed services exist, ask, and stop without changing the
 * configuration when the user cancels or the choice can't be used. Accepted choices are applied
 * through the store's editing methods, which save and notify.
 */
#include "core/browsers/BrowserCatalog.h"
#include "core/browsers/CatalogEntries.h"
#include "platform/api/AppRegistry.h"
#include "platform/api/Dialogs.h"
#include "services/store/ConfigStore.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <filesystem>

namespace fw {

std::optional<std::string> ConfigStore::addCustomApp() {
    if (!services_.dialogs || !services_.apps) return std::nullopt;
    const std::optional<std::string> chosen = services_.dialogs->chooseApplication();
    if (!chosen) return std::nullopt;
    const std::optional<DesktopApp> app = services_.apps->find(*chosen);
    if (!app || app->id.empty() || BrowserCatalog::isExcluded(app->id)) return std::nullopt;

    // Matches on the application, not the entry id, and includes removed entries, so choosing a
    // known application brings its entries back instead of adding duplicates.
    const auto existing = std::find_if(config_.entries.begin(), config_.entries.end(),
                                       [&](const Entry& entry) { return entry.bundleID == app->id; });
    if (existing != config_.entries.end()) {
        // Copied first because editEntries replaces the entry list, which leaves the iterator
        // dangling.
        const std::string firstID = existing->id;
        editEntries([&](std::vector<Entry>& entries) {
            for (Entry& entry : entries)
                if (entry.bundleID == app->id) entry.removed.reset();
        });
        // Every entry of the application is restored, but only the first is made visible; the
        // others keep their visibility.
        updateEntry(firstID, [](Entry& entry) { entry.isVisible = true; });
        return firstID;
    }

    // On Linux the display name is the desktop entry's Name, which carries no file extension.
    const std::vector<Entry> built =
        BrowserCatalog::entries(InstalledApp{app->id, app->path, app->name}, {}, {});
    if (built.empty()) return std::nullopt;
    Entry added = built.front();
    added.isVisible = true;
    added.isCustom = true;
    editEntries([&](std::vector<Entry>& entries) { entries.push_back(added); });
    return added.id;
}

void ConfigStore::chooseCustomImage(const std::string& entryID) {
    // No point asking for an image nothing would use.
    if (!services_.dialogs || !entry(entryID)) return;
    const std::optional<std::string> chosen = services_.dialogs->chooseImage();
    if (!chosen) return;

    const QString images = imagesDirectory();
    QDir().mkpath(images);
    // The copy keeps the chosen file's extension exactly as written (".PNG" stays upper case).
    const std::string extension = std::filesystem::path(*chosen).extension().string();
    // A random name keeps images apart: two files both called icon.png get different names, and
    // QFile::copy refuses to overwrite an existing file.
    const std::string fileName = Uuid::random().toString() + extension;
    if (!QFile::copy(QString::fromStdString(*chosen),
                     QDir(images).filePath(QString::fromStdString(fileName))))
        return;

    // Done after the copy succeeded, so the entry never names an image that wasn't stored. Only
    // the file name is kept, since image() looks it up in the Images folder.
    updateEntry(entryID, [&](Entry& entry) {
        entry.style.imageFile = fileName;
        entry.style.iconMode = IconMode::image;
    });
}

} // namespace fw
