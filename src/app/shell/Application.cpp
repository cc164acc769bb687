#include "app/shell/Application.h"

#include "app/dbus/ApplicationService.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/MakeDefaultCommand.h"
#include "app/shell/ProgramInfo.h"
#include "app/shell/StartOptions.h"
#include "core/intake/LinkIntake.h"
#include "gui/theme/Fonts.h"
#include "platform/linux/LinuxDefaultHandler.h"
#include "platform/linux/LinuxPlatform.h"
#include "services/defaultbrowser/DefaultBrowser.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLoggingCategory>
#include <QSettings>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcApp, "forkwright.app")

namespace fw {

namespace {

// The picker is placed at the pointer, which Wayland does not allow: use XWayland there.
void preferX11() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

QStringList toStringList(const std::vector<std::string>& values) {
    QStringList list;
    for (const std::string& value : values) list.push_back(QString::fromStdString(value));
    return list;
}

// Another instance holds the bus name: give it this start's requests. False when it did not
// answer, so this process must handle them itself.
bool handToRunningInstance(QDBusConnection bus, const StartOptions& options) {
    bool delivered = true;
    if (!options.links.empty()) delivered = ApplicationService::forward(bus, toStringList(options.links));
    if (options.showSettings)
        delivered = ApplicationService::forwardAction(bus, QStringLiteral("settings")) && delivered;
    if (options.makeDefault)
        delivered = ApplicationService::forwardAction(bus, QStringLiteral("make-default")) && delivered;
    if (options.testLink)
        delivered = ApplicationService::forwardAction(bus, QStringLiteral("test-link")) && delivered;
    return delivered;
}

} // namespace

int runApplication(int argc, char** argv, const std::vector<std::string>& args) {
    StartOptions options;
    std::string error;
    if (!StartOptions::parse(args, options, error)) {
        std::fprintf(stderr,
                     "forkwright: %s\nusage: forkwright [--at-login] [--settings] [--test-link] "
                     "[--make-default] [URL...]\n       forkwright --help\n",
                     error.c_str());
        return 2;
    }

    if (options.isCommand()) {
        // A command typed in a terminal answers and exits; it never becomes the tray program.
        QCoreApplication app(argc, argv);
        QDBusConnection bus = QDBusConnection::sessionBus();
        // A running instance hears of it so its settings window shows the new state.
        if (bus.isConnected() &&
            bus.interface()->isServiceRegistered(QString::fromLatin1(ownAppID.data(), ownAppID.size())))
            ApplicationService::forwardAction(bus, QStringLiteral("make-default"));
        LinuxDefaultHandler handler;
        return runMakeDefaultCommand(handler, std::cerr);
    }

    preferX11();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Forkwright"));
    QApplication::setApplicationVersion(QString::fromLatin1(programVersion));
    QApplication::setDesktopFileName(QStringLiteral("app.forkwright.Forkwright"));
    QApplication::setQuitOnLastWindowClosed(false);

    QDBusConnection bus = QDBusConnection::sessionBus();
    ApplicationService service;
    if (!service.claim(bus)) {
        if (bus.isConnected() && handToRunningInstance(bus, options)) return 0;
        // No instance answered (or there is no session bus): route the links here rather than
        // lose them.
        qCWarning(lcApp) << "running without the session bus name:"
                         << (bus.isConnected() ? "another instance holds it but did not answer"
                                               : bus.lastError().message());
    }

    Fonts::load();
    LinuxPlatform platform;
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Forkwright"),
                       QStringLiteral("Forkwright"));
    AppDelegate delegate(platform, settings, options);

    QObject::connect(&service, &ApplicationService::linksReceived, &delegate,
                     [&delegate](const QStringList& uris, std::optional<qint64> pid, const QVariantMap&) {
                         delegate.openLinks(uris, pid);
                     });
    QObject::connect(&service, &ApplicationService::activated, &delegate, &AppDelegate::reopen);
    QObject::connect(&service, &ApplicationService::actionRequested, &delegate, &AppDelegate::runAction);

    // Links on the command line came from whoever ran this program.
    if (!options.links.empty())
        delegate.openLinks(toStringList(options.links), static_cast<qint64>(getppid()));
    if (options.makeDefault) delegate.defaultBrowser().makeDefault();

    QTimer::singleShot(0, &delegate, [&delegate, options] {
        delegate.start();
        if (options.showSettings) delegate.openSettings();
        if (options.testLink) delegate.openTestLinkFromMenu();
    });
    return QApplication::exec();
}

} // namespace fw
