/*
 * Keeps a login switch in step with the autostart file, whose text decides whether the switch is
 * on. setEnabled() writes or deletes that file and then has refresh() read it back, so isEnabled_
 * follows the disk even when the change failed. forThisProgram() gathers the paths and settles
 * beforehand whether turning on is possible.
 */
#include "services/loginitem/LoginItem.h"

#include "services/loginitem/AutostartEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace fw {

namespace {

constexpr const char* entryName = "app.forkwright.Forkwright.desktop";

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

LoginItemSetup LoginItemSetup::forThisProgram() {
    LoginItemSetup setup;
    setup.autostartFile =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart/" + entryName;
    setup.installedEntry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entryName);
    setup.program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    // A sandboxed install's exported entry runs the sandbox's launcher, never the program itself.
    const bool inFlatpak = !qEnvironmentVariableIsEmpty("FLATPAK_ID") || QFile::exists("/.flatpak-info");
    // Inside the sandbox the comparison is skipped, since it could not succeed there.
    setup.installed = inFlatpak || (!setup.installedEntry.isEmpty() &&
                                    entryRunsProgram(readAll(setup.installedEntry), setup.program));
    return setup;
}

LoginItem::LoginItem(LoginItemSetup setup, QObject* parent)
    : QObject(parent)
    , setup_(std::move(setup)) {
    refresh();
    QCoreApplication* app = QCoreApplication::instance();
    // The signal belongs to QGuiApplication, so it is looked up by name at run time. Under a plain
    // QCoreApplication nothing is connected.
    if (app && app->metaObject()->indexOfSignal("applicationStateChanged(Qt::ApplicationState)") >= 0)
        connect(app, SIGNAL(applicationStateChanged(Qt::ApplicationState)), this,
                SLOT(onApplicationStateChanged(Qt::ApplicationState)));
}

void LoginItem::onApplicationStateChanged(Qt::ApplicationState state) {
    // Coming back to the front picks up changes made to the file meanwhile, for example in the
    // desktop's own settings.
    if (state == Qt::ApplicationActive) refresh();
}

void LoginItem::refresh() {
    const bool enabled = autostartEntryEnabled(readAll(setup_.autostartFile));
    if (enabled == isEnabled_) return;
    isEnabled_ = enabled;
    emit isEnabledChanged(isEnabled_);
}

void LoginItem::setEnabled(bool on) {
    // Clearing the old message first means a successful change leaves no error behind.
    setErrorMessage(std::nullopt);
    const bool ok = on ? write() : remove();
    if (!ok) setErrorMessage(QString(on ? turnOnFailed : turnOffFailed));
    refresh();
}

bool LoginItem::write() {
    if (!setup_.installed) return false;
    if (!QDir().mkpath(QFileInfo(setup_.autostartFile).absolutePath())) return false;
    // Written beside the target and renamed over it, so the session never reads half an entry.
    QSaveFile file(setup_.autostartFile);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(autostartEntry(readAll(setup_.installedEntry), setup_.program));
    // QSaveFile remembers a failed write, so commit() returns false for it and the previous file
    // stays in place.
    return file.commit();
}

bool LoginItem::remove() {
    QFile file(setup_.autostartFile);
    // A file that is not there already means off, so it counts as success.
    return !file.exists() || file.remove();
}

void LoginItem::setErrorMessage(std::optional<QString> message) {
    if (message == errorMessage_) return;
    errorMessage_ = std::move(message);
    emit errorMessageChanged();
}

} // namespace fw
