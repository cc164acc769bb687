#pragma once

#include "app/tray/StatusImage.h"

#include <QDBusConnection>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QDBusServiceWatcher;
class QSystemTrayIcon;

namespace fw {

// Forkwright's tray icon and its menu. It only reports what the user chose; the application
// connects the signals. Where the desktop has no system tray yet there is no icon (said once in
// the log) and the program goes on routing links; the icon is made as soon as a tray appears
// (a panel that starts after Forkwright), and made again when the panel restarts.
class StatusItem : public QObject {
    Q_OBJECT
public:
    // The StatusNotifierItem hosts' registry; a panel that starts or restarts owns it anew.
    static constexpr const char* watcherService = "org.kde.StatusNotifierWatcher";

    struct Environment {
        // Whether a tray can show an icon right now.
        std::function<bool()> trayAvailable;
        // The bus on which trays register; not connected: only the availability is watched.
        QDBusConnection bus;
        // The colour the panel asks tray icons to use, when it says.
        std::function<std::optional<QColor>()> panelInk;
    };

    // The desktop's own tray availability, session bus and panel.
    explicit StatusItem(QObject* parent = nullptr);
    StatusItem(Environment environment, QObject* parent = nullptr);
    ~StatusItem() override;

    // Swaps the image for the one with the update dot and retitles the update item while a
    // version is pending; back to the plain image and "Check for Updates…" without one.
    void updateStatusItem(const std::optional<QString>& pendingVersion);

    // The tray icon, or null while there is no tray.
    QSystemTrayIcon* trayIcon() const { return tray_.get(); }
    QMenu* menu() { return &menu_; }
    QAction* updateMenuItem() const { return updateItem_; }
    bool showsDot() const { return showsDot_; }
    const StatusInk& ink() const { return ink_; }

    // Makes the icon when a tray has appeared since; called while there is none.
    void lookForTray();

    // How often a missing tray is looked for, besides the bus telling.
    static constexpr std::chrono::seconds lookInterval{3};

signals:
    void settingsRequested();
    void testLinkRequested();
    void checkForUpdatesRequested();
    void quitRequested();

private:
    void buildMenu();
    void makeIcon();
    void refreshImage();
    void panelRestarted();

    Environment environment_;
    QMenu menu_;
    QAction* updateItem_ = nullptr;
    std::unique_ptr<QSystemTrayIcon> tray_;
    QDBusServiceWatcher* watcher_ = nullptr;
    QTimer look_;
    bool showsDot_ = false;
    StatusInk ink_;
};

} // namespace fw
