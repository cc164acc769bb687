#pragma once

#include <QColor>
#include <QMenu>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QAction;
class QSystemTrayIcon;

namespace fw {

// Forkwright's tray icon and its menu. It only reports what the user chose; the application
// connects the signals. Where the desktop has no system tray there is no icon (said once in the
// log) and the program goes on routing links without it.
class StatusItem : public QObject {
    Q_OBJECT
public:
    // `trayAvailable` is normally QSystemTrayIcon::isSystemTrayAvailable().
    explicit StatusItem(bool trayAvailable, QObject* parent = nullptr);
    explicit StatusItem(QObject* parent = nullptr);
    ~StatusItem() override;

    // Swaps the image for the one with the update dot and retitles the update item while a
    // version is pending; back to the plain image and "Check for Updates…" without one.
    void updateStatusItem(const std::optional<QString>& pendingVersion);

    // The tray icon, or null where there is no tray.
    QSystemTrayIcon* trayIcon() const { return tray_.get(); }
    QMenu* menu() { return &menu_; }
    QAction* updateMenuItem() const { return updateItem_; }
    bool showsDot() const { return showsDot_; }
    QColor ink() const { return ink_; }

signals:
    void settingsRequested();
    void testLinkRequested();
    void checkForUpdatesRequested();
    void quitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void refreshImage();

    QMenu menu_;
    QAction* updateItem_ = nullptr;
    std::unique_ptr<QSystemTrayIcon> tray_;
    bool showsDot_ = false;
    QColor ink_;
};

} // namespace fw
