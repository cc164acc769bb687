#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace fw {

class ConfigStore;

// Hands changes that other programs make to the store's config.json (the rules commands, an
// editor, a dotfile manager's replace) to the store, shortly after they settle. Main thread only.
class ConfigWatcher : public QObject {
    Q_OBJECT
public:
    // How long the file must stay quiet before it is read: editors write in several steps.
    static constexpr int settleMilliseconds = 150;

    explicit ConfigWatcher(ConfigStore& store, QObject* parent = nullptr);

private:
    void changed();
    void watchFile();

    ConfigStore& store_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
};

} // namespace fw
