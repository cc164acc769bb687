#include "services/store/ConfigWatcher.h"

#include "services/store/ConfigStore.h"

#include <QFileInfo>

namespace fw {

ConfigWatcher::ConfigWatcher(ConfigStore& store, QObject* parent)
    : QObject(parent)
    , store_(store) {
    settle_.setSingleShot(true);
    settle_.setInterval(settleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] {
        watchFile();
        store_.reloadFromDisk();
    });
    // The folder tells of a file replaced by rename (atomic saves, ours included) or created; the
    // file itself of writes in place.
    watcher_.addPath(store_.directory());
    watchFile();
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &ConfigWatcher::changed);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &ConfigWatcher::changed);
}

void ConfigWatcher::changed() { settle_.start(); }

void ConfigWatcher::watchFile() {
    // A replaced file is a new file: watching stops with the old one and starts again here.
    const QString path = store_.configPath();
    if (QFileInfo::exists(path) && !watcher_.files().contains(path)) watcher_.addPath(path);
}

} // namespace fw
