/*
 * Keeps an icon in the system tray whenever a tray can take one, and turns menu choices into
 * signals. The menu is built once and outlives each icon; makeIcon attaches it to a fresh
 * QSystemTrayIcon. Two sources lead there after start-up: a D-Bus watcher that notices a new tray
 * registry, and a repeating timer started when no tray is available. The pending-update state is
 * held apart from the icon, so an icon made later still starts with the right image.
 */
#include "app/tray/StatusItem.h"

#include "app/tray/PanelInk.h"

#include <QAction>
#include <QCursor>
#include <QDBusServiceWatcher>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QSystemTrayIcon>

namespace fw {

namespace {

Q_LOGGING_CATEGORY(trayLog, "forkwright.tray")

const QString checkForUpdatesTitle = QStringLiteral("Check for Updates…");

} // namespace

// The two functions are called again at each check, so availability and panel colour are current;
// the bus connection is taken once.
StatusItem::StatusItem(QObject* parent)
    : StatusItem(Environment{[] { return QSystemTrayIcon::isSystemTrayAvailable(); },
                             QDBusConnection::sessionBus(), [] { return panelInk(); }},
                 parent) {}

StatusItem::StatusItem(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , ink_(statusInkFor(std::nullopt)) {
    // The menu comes first because makeIcon hands it to the icon and updateStatusItem writes to
    // updateItem_ without a null check.
    buildMenu();
    // Without a bus connection watcher_ stays null, and a tray that comes later is found by the
    // timer alone.
    if (environment_.bus.isConnected()) {
        watcher_ = new QDBusServiceWatcher(QString::fromLatin1(watcherService), environment_.bus,
                                           QDBusServiceWatcher::WatchForRegistration, this);
        connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this, &StatusItem::panelRestarted);
    }
    connect(&look_, &QTimer::timeout, this, &StatusItem::lookForTray);
    look_.setInterval(lookInterval);
    if (environment_.trayAvailable()) {
        makeIcon();
        return;
    }
    qCInfo(trayLog) << "no system tray yet: Forkwright routes links without a tray icon until a tray appears;"
                       " `forkwright --settings` opens the settings window";
    look_.start();
}

StatusItem::~StatusItem() {
    // The tray icon refers to the menu, so it goes first.
    tray_.reset();
}

void StatusItem::buildMenu() {
    QAction* settings = menu_.addAction(QStringLiteral("Settings…"));
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    connect(settings, &QAction::triggered, this, &StatusItem::settingsRequested);

    QAction* testLink = menu_.addAction(QStringLiteral("Open Test Link"));
    connect(testLink, &QAction::triggered, this, &StatusItem::testLinkRequested);

    updateItem_ = menu_.addAction(checkForUpdatesTitle);
    connect(updateItem_, &QAction::triggered, this, &StatusItem::checkForUpdatesRequested);

    menu_.addSeparator();

    QAction* quit = menu_.addAction(QStringLiteral("Quit Forkwright"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &StatusItem::quitRequested);
}

void StatusItem::lookForTray() {
    // panelRestarted may have made the icon between two ticks, so tray_ is checked before another
    // is made.
    if (tray_ || !environment_.trayAvailable()) return;
    look_.stop();
    qCInfo(trayLog) << "a system tray appeared: showing the tray icon";
    makeIcon();
}

void StatusItem::panelRestarted() {
    // An icon registered with the panel that went away is unknown to the new one: make it again.
    tray_.reset();
    if (environment_.trayAvailable())
        makeIcon();
    else
        look_.start(); // the panel's host may register a moment after its watcher
}

void StatusItem::makeIcon() {
    // The colour is asked for with each new icon, so a restarted panel with another foreground is
    // followed. An unset function counts as a panel that declares no colour.
    ink_ = statusInkFor(environment_.panelInk ? environment_.panelInk() : std::nullopt);
    tray_ = std::make_unique<QSystemTrayIcon>();
    tray_->setToolTip(QStringLiteral("Forkwright"));
    tray_->setContextMenu(&menu_);
    refreshImage();
    // A plain click opens the same menu, as a status item does.
    connect(tray_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) menu_.popup(QCursor::pos());
    });
    tray_->show();
}

void StatusItem::updateStatusItem(const std::optional<QString>& pendingVersion) {
    // The version is dereferenced only when present: "2.1" gives "Install Update 2.1…", and
    // nullopt restores the plain title.
    showsDot_ = pendingVersion.has_value();
    updateItem_->setText(showsDot_ ? QStringLiteral("Install Update ") + *pendingVersion + QStringLiteral("…")
                                   : checkForUpdatesTitle);
    refreshImage();
}

void StatusItem::refreshImage() {
    // With no icon yet this does nothing; showsDot_ is kept and makeIcon calls here again.
    if (tray_) tray_->setIcon(statusIcon(showsDot_, ink_));
}

} // namespace fw
