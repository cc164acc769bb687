#include "app/tray/StatusItem.h"

#include "app/tray/StatusImage.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QSystemTrayIcon>

namespace fw {

namespace {

Q_LOGGING_CATEGORY(trayLog, "forkwright.tray")

const QString checkForUpdatesTitle = QStringLiteral("Check for Updates…");

} // namespace

StatusItem::StatusItem(QObject* parent)
    : StatusItem(QSystemTrayIcon::isSystemTrayAvailable(), parent) {}

StatusItem::StatusItem(bool trayAvailable, QObject* parent)
    : QObject(parent)
    , ink_(statusInk(QGuiApplication::palette())) {
    buildMenu();
    if (!trayAvailable) {
        qCInfo(trayLog) << "no system tray: Forkwright runs without a tray icon and still routes links;"
                           " `forkwright --settings` opens the settings window";
        return;
    }
    tray_ = std::make_unique<QSystemTrayIcon>();
    tray_->setToolTip(QStringLiteral("Forkwright"));
    tray_->setContextMenu(&menu_);
    refreshImage();
    // A plain click opens the same menu, as a status item does.
    connect(tray_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) menu_.popup(QCursor::pos());
    });
    // The ink follows the desktop's palette when the user switches between light and dark.
    QCoreApplication::instance()->installEventFilter(this);
    tray_->show();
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

void StatusItem::updateStatusItem(const std::optional<QString>& pendingVersion) {
    showsDot_ = pendingVersion.has_value();
    updateItem_->setText(showsDot_ ? QStringLiteral("Install Update ") + *pendingVersion + QStringLiteral("…")
                                   : checkForUpdatesTitle);
    refreshImage();
}

void StatusItem::refreshImage() {
    if (tray_) tray_->setIcon(statusIcon(showsDot_, ink_));
}

bool StatusItem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange) {
        const QColor ink = statusInk(QGuiApplication::palette());
        if (ink != ink_) {
            ink_ = ink;
            refreshImage();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fw
