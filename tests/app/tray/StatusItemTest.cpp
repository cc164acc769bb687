/*
 * Checks the tray item's menu, signals, icon and log output against desktops whose tray, panel
 * colour and bus are supplied by the test. The item asks these through its environment, so a tray
 * can appear after the item was made. The menu works with or without a tray, while the icon exists
 * only once a tray is available. Icons are compared as rendered images, against statusIcon called
 * with the item's own ink.
 */
#include "app/tray/StatusItem.h"

#include "app/tray/StatusImage.h"
#include "support/SessionBus.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include <gtest/gtest.h>
#include <vector>

namespace fw {
namespace {

// Collects what the tray's log category says while alive.
class TrayLog {
public:
    // Qt takes a plain function pointer here, so the lambda cannot capture anything and writes to
    // the static list instead. Messages of other categories are dropped while this object lives.
    TrayLog() {
        messages().clear();
        previous_ =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
                if (QString::fromUtf8(context.category) == QStringLiteral("forkwright.tray"))
                    messages().push_back(text);
            });
    }
    ~TrayLog() { qInstallMessageHandler(previous_); }
    // One list for the whole process; the constructor empties it so that a test does not see what
    // an earlier one collected.
    static std::vector<QString>& messages() {
        static std::vector<QString> all;
        return all;
    }

private:
    QtMessageHandler previous_;
};

// Restores the application palette after a test changes it.
class PaletteGuard {
public:
    // Has to be made before the palette is changed. Declared first in a test, it is also destroyed
    // last, after the items that lived under the changed palette.
    PaletteGuard()
        : saved_(QApplication::palette()) {}
    ~PaletteGuard() { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

// A desktop whose tray comes and goes as the test says; no bus unless one is given.
struct Desktop {
    bool trayAvailable = false;
    std::optional<QColor> panelInk;
    // No connection of this name was opened, so Qt gives a disconnected one and no real bus is
    // touched.
    QDBusConnection bus{QStringLiteral("none")};

    // The lambdas hold this object's address, so the desktop must outlive the item and stay where
    // it is. In return, later changes to trayAvailable and panelInk are seen when the item next
    // asks. The bus is read right here and has to be set before this call.
    StatusItem::Environment environment() {
        return {[this] { return trayAvailable; }, bus, [this] { return panelInk; }};
    }
};

// For tests where the tray never changes: a fixed answer, no bus and an unknown panel colour.
StatusItem::Environment withTray(bool available) {
    return {[available] { return available; }, QDBusConnection(QStringLiteral("none")),
            [] { return std::optional<QColor>(); }};
}

TEST(StatusItem, MenuTitlesOrderAndShortcuts) {
    StatusItem item(withTray(false));
    struct Row {
        QString title;
        QKeySequence shortcut;
        bool separator;
    };
    const std::vector<Row> expected = {
        {QStringLiteral("Settings…"), QKeySequence(QStringLiteral("Ctrl+,")), false},
        {QStringLiteral("Open Test Link"), QKeySequence(), false},
        {QStringLiteral("Check for Updates…"), QKeySequence(), false},
        {QString(), QKeySequence(), true},
        {QStringLiteral("Quit Forkwright"), QKeySequence(QStringLiteral("Ctrl+Q")), false},
    };
    const QList<QAction*> actions = item.menu()->actions();
    // Stops the test on a mismatch, since the loop indexes the actions by the expected rows.
    ASSERT_EQ(actions.size(), qsizetype(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QAction* action = actions[qsizetype(i)];
        EXPECT_EQ(action->isSeparator(), expected[i].separator) << i;
        EXPECT_EQ(action->text(), expected[i].title) << i;
        EXPECT_EQ(action->shortcut(), expected[i].shortcut) << i;
    }
    // The separator counts as an action too, so the indices run from 0 to 4, with the update item
    // at 2 and the quit item at 4.
    EXPECT_EQ(item.updateMenuItem(), actions[2]);
}

TEST(StatusItem, EachItemEmitsItsOwnSignal) {
    StatusItem item(withTray(false));
    QSignalSpy settings(&item, &StatusItem::settingsRequested);
    QSignalSpy testLink(&item, &StatusItem::testLinkRequested);
    QSignalSpy updates(&item, &StatusItem::checkForUpdatesRequested);
    QSignalSpy quit(&item, &StatusItem::quitRequested);
    const QList<QAction*> actions = item.menu()->actions();
    // Index 3 is the separator, which has no signal.
    const std::vector<std::pair<int, QSignalSpy*>> rows = {
        {0, &settings}, {1, &testLink}, {2, &updates}, {4, &quit}};
    for (const auto& [index, spy] : rows) {
        actions[index]->trigger();
        // All four spies are looked at after each trigger, so an item that also sent a neighbour's
        // signal would fail. Clearing the one that fired lets the next round start from zero.
        for (QSignalSpy* other : {&settings, &testLink, &updates, &quit})
            EXPECT_EQ(other->count(), other == spy ? 1 : 0) << "after item " << index;
        spy->clear();
    }
}

TEST(StatusItem, PendingVersionRetitlesTheUpdateItemAndBack) {
    StatusItem item(withTray(false));
    QSignalSpy updates(&item, &StatusItem::checkForUpdatesRequested);
    item.updateStatusItem(QStringLiteral("1.4.2"));
    EXPECT_EQ(item.updateMenuItem()->text(), QStringLiteral("Install Update 1.4.2…"));
    EXPECT_TRUE(item.showsDot());
    item.updateMenuItem()->trigger();
    EXPECT_EQ(updates.count(), 1) << "the retitled item still checks for updates";

    // A second version replaces the first in the title; without a version the original title
    // returns.
    item.updateStatusItem(QStringLiteral("1.5"));
    EXPECT_EQ(item.updateMenuItem()->text(), QStringLiteral("Install Update 1.5…"));
    item.updateStatusItem(std::nullopt);
    EXPECT_EQ(item.updateMenuItem()->text(), QStringLiteral("Check for Updates…"));
    EXPECT_FALSE(item.showsDot());
}

TEST(StatusItem, WithoutATrayLogsOnceAndMakesNoIcon) {
    TrayLog log;
    {
        StatusItem item(withTray(false));
        EXPECT_EQ(item.trayIcon(), nullptr);
        item.updateStatusItem(QStringLiteral("2.0")); // nothing to redraw, must not crash
        EXPECT_EQ(item.updateMenuItem()->text(), QStringLiteral("Install Update 2.0…"));
    }
    // One message covers both the making of the item and the later update without a tray.
    ASSERT_EQ(TrayLog::messages().size(), 1u);
    EXPECT_TRUE(TrayLog::messages()[0].contains(QStringLiteral("no system tray")));

    // Emptied while the log is still collecting, so whatever is found afterwards comes from the
    // item that has a tray.
    TrayLog::messages().clear();
    StatusItem shown(withTray(true));
    EXPECT_TRUE(TrayLog::messages().empty());
}

TEST(StatusItem, TrayIconShowsTheDotWhileAnUpdateIsPending) {
    StatusItem item(withTray(true));
    ASSERT_NE(item.trayIcon(), nullptr);
    EXPECT_EQ(item.trayIcon()->toolTip(), QStringLiteral("Forkwright"));
    EXPECT_EQ(item.trayIcon()->contextMenu(), item.menu());
    const QSize size(statusImageSize, statusImageSize);
    // QIcon has no comparison of its own, so both states are drawn at one size and their pixels
    // compared.
    const QImage plain = statusIcon(false, item.ink()).pixmap(size).toImage();
    const QImage dotted = statusIcon(true, item.ink()).pixmap(size).toImage();
    EXPECT_EQ(item.trayIcon()->icon().pixmap(size).toImage(), plain);
    item.updateStatusItem(QStringLiteral("3.1"));
    EXPECT_EQ(item.trayIcon()->icon().pixmap(size).toImage(), dotted);
    item.updateStatusItem(std::nullopt);
    EXPECT_EQ(item.trayIcon()->icon().pixmap(size).toImage(), plain);
}

// The application's palette says nothing about the panel: a light application theme on a dark
// panel must not give a dark icon.
TEST(StatusItem, InkComesFromThePanelNotThePalette) {
    PaletteGuard guard;
    QPalette palette = QApplication::palette();
    // Nearly black text, as in a light theme. An icon that took its colour from here would differ
    // from the ink for an unknown panel.
    palette.setColor(QPalette::WindowText, QColor(20, 20, 20));
    QApplication::setPalette(palette);
    Desktop desktop;
    desktop.trayAvailable = true;
    {
        StatusItem item(desktop.environment());
        EXPECT_EQ(item.ink(), statusInkFor(std::nullopt));
    }
    // The second item is made after the colour is known and must use exactly that, without a halo.
    desktop.panelInk = QColor(200, 210, 220);
    StatusItem item(desktop.environment());
    EXPECT_EQ(item.ink().ink, QColor(200, 210, 220));
    EXPECT_FALSE(item.ink().halo);
    const QSize size(statusImageSize, statusImageSize);
    EXPECT_EQ(item.trayIcon()->icon().pixmap(size).toImage(),
              statusIcon(false, item.ink()).pixmap(size).toImage());
}

TEST(StatusItem, IconIsMadeWhenATrayAppearsLater) {
    Desktop desktop;
    StatusItem item(desktop.environment());
    EXPECT_EQ(item.trayIcon(), nullptr);
    // Asking again while there is still no tray must leave the item without an icon.
    item.lookForTray();
    EXPECT_EQ(item.trayIcon(), nullptr);
    desktop.trayAvailable = true;
    item.lookForTray();
    ASSERT_NE(item.trayIcon(), nullptr);
    EXPECT_EQ(item.trayIcon()->contextMenu(), item.menu());
}

// The panel announces itself by owning the StatusNotifier watcher's name: at first start, and
// again after a restart, when the old icon is gone with the old panel.
TEST(StatusItem, PanelOnTheBusBringsTheIconAndARestartRemakesIt) {
    // The address is passed on explicitly. The item and the panel get a connection each, so the
    // bus sees them as two separate clients.
    test::SessionBus daemon;
    ASSERT_TRUE(daemon.isRunning());
    Desktop desktop;
    desktop.bus = QDBusConnection::connectToBus(daemon.address(), QStringLiteral("tray-item"));
    QDBusConnection panel = QDBusConnection::connectToBus(daemon.address(), QStringLiteral("panel"));
    ASSERT_TRUE(desktop.bus.isConnected());
    ASSERT_TRUE(panel.isConnected());
    StatusItem item(desktop.environment());
    ASSERT_EQ(item.trayIcon(), nullptr);

    // Set before the name is taken, so the item finds a tray when it reacts to the name.
    desktop.trayAvailable = true;
    ASSERT_TRUE(panel.registerService(QString::fromLatin1(StatusItem::watcherService)));
    // The news of the name's new owner arrives through the event loop, which this wait keeps
    // turning.
    QTRY_VERIFY_WITH_TIMEOUT(item.trayIcon() != nullptr, 10000);
    // A QPointer becomes null when its object is deleted. A kept raw address would prove nothing,
    // as the new icon could be placed at the same one.
    QPointer<QSystemTrayIcon> first = item.trayIcon();

    // No events are handled between giving the name up and taking it again, so the item learns of
    // both changes only in the wait below. It must still replace its icon, although a panel is
    // there again by then.
    ASSERT_TRUE(panel.unregisterService(QString::fromLatin1(StatusItem::watcherService)));
    ASSERT_TRUE(panel.registerService(QString::fromLatin1(StatusItem::watcherService)));
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 10000);
    EXPECT_NE(item.trayIcon(), nullptr);
    // Qt would otherwise keep both named connections after the daemon has gone.
    QDBusConnection::disconnectFromBus(QStringLiteral("panel"));
    QDBusConnection::disconnectFromBus(QStringLiteral("tray-item"));
}

} // namespace
} // namespace fw
