/*
 * Reads desktop files with GLib's key file parser and starts their applications in two ways.
 * openURL leaves expanding the Exec line to GIO, while runDetached parses it and starts the
 * program through QProcess. Both call read first, so a missing file gets a different message from
 * a missing program. Both also drop inherited activation variables before setting the caller's
 * startup ID.
 */
#include "platform/linux/DesktopLaunch.h"

#include "core/launch/ExecLine.h"

#include <QProcess>
#include <QStandardPaths>

// GIO names a struct member `signals`, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#pragma pop_macro("signals")

#include <memory>
#include <unistd.h>

namespace fw::desktop {

namespace {

constexpr const char* kGroup = "Desktop Entry";

template <typename T> struct Unref {
    void operator()(T* object) const { g_object_unref(object); }
};

// A missing key gives an empty string. GLib hands over an allocated copy, which is freed here
// after copying; g_free accepts null.
std::string keyString(GKeyFile* file, const char* key, bool localized = false) {
    char* value = localized ? g_key_file_get_locale_string(file, kGroup, key, nullptr, nullptr)
                            : g_key_file_get_string(file, kGroup, key, nullptr);
    std::string text = value ? value : "";
    g_free(value);
    return text;
}

// The activation variables of our own start must not leak into the browser's. The ID is
// an X11 startup-notification ID; it is no Wayland activation token.
QProcessEnvironment launchEnvironment(const std::string& startupID) {
    // A copy of our environment: the changes below reach the child and leave this process as it
    // is.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    if (!startupID.empty()) {
        environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QString::fromStdString(startupID));
    }
    return environment;
}

} // namespace

std::optional<DesktopFile> read(const std::string& path) {
    std::unique_ptr<GKeyFile, decltype(&g_key_file_free)> file(g_key_file_new(), &g_key_file_free);
    if (!g_key_file_load_from_file(file.get(), path.c_str(), G_KEY_FILE_NONE, nullptr)) return std::nullopt;
    if (!g_key_file_has_group(file.get(), kGroup)) return std::nullopt;
    DesktopFile desktop;
    desktop.name = keyString(file.get(), "Name", true);
    desktop.exec = keyString(file.get(), "Exec");
    desktop.workingDir = keyString(file.get(), "Path");
    desktop.icon = keyString(file.get(), "Icon");
    // A missing or malformed key gives false, so such an entry counts as displayed.
    desktop.noDisplay = g_key_file_get_boolean(file.get(), kGroup, "NoDisplay", nullptr);
    return desktop;
}

std::optional<std::string> openURL(const std::string& path, const std::string& url,
                                   const std::string& startupID) {
    // GIO returns null both for an unreadable file and for a program it can't find. Reading the
    // file first leaves the second case to the check below.
    if (!read(path)) return "The application's desktop file " + path + " is gone or unreadable.";
    std::unique_ptr<GDesktopAppInfo, Unref<GDesktopAppInfo>> info(
        g_desktop_app_info_new_from_filename(path.c_str()));
    if (!info) return "The program of " + path + " is not installed.";
    std::unique_ptr<GAppLaunchContext, Unref<GAppLaunchContext>> context(g_app_launch_context_new());
    // Changes the environment of the launched program only, not our own.
    g_app_launch_context_unsetenv(context.get(), "DESKTOP_STARTUP_ID");
    g_app_launch_context_unsetenv(context.get(), "XDG_ACTIVATION_TOKEN");
    if (!startupID.empty()) {
        g_app_launch_context_setenv(context.get(), "DESKTOP_STARTUP_ID", startupID.c_str());
    }
    // A one-element list on the stack: zero initialisation leaves next and prev null, which ends
    // it. It borrows the text of `url`, so nothing here may free the list or its data.
    GList uris{};
    uris.data = const_cast<char*>(url.c_str());
    GError* error = nullptr;
    if (!g_app_info_launch_uris(G_APP_INFO(info.get()), &uris, context.get(), &error)) {
        // The error is owned here and must be cleared, so its message is copied first.
        std::string message = error ? error->message : "launch failed";
        g_clear_error(&error);
        return message;
    }
    return std::nullopt;
}

std::optional<std::string> runDetached(const std::string& path, const std::vector<std::string>& arguments,
                                       const std::string& startupID) {
    const auto desktop = read(path);
    if (!desktop) return "The application's desktop file " + path + " is gone or unreadable.";
    // Takes the Exec text as the key file parser returned it, so key file escapes are already
    // resolved and only the Exec rules remain.
    const auto argv = parseExecLine(desktop->exec);
    if (!argv) return "The desktop file " + path + " has no usable Exec line.";

    QString program = QString::fromStdString(argv->front());
    // A bare name is searched for in PATH and comes back empty when absent. A name with a slash is
    // used as it stands, so a wrong one shows up only when the start below fails.
    if (!program.contains(u'/')) program = QStandardPaths::findExecutable(program);
    if (program.isEmpty()) return "The program " + argv->front() + " is not installed.";

    QStringList list;
    // Element 0 is the program itself. With argv {"app", "--new"} and arguments {"-p", "a b"}, the
    // list becomes "--new", "-p", "a b", the last still a single argument.
    for (std::size_t i = 1; i < argv->size(); ++i) list << QString::fromStdString((*argv)[i]);
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);

    QProcess process;
    process.setProgram(program);
    process.setArguments(list);
    process.setProcessEnvironment(launchEnvironment(startupID));
    if (!desktop->workingDir.empty())
        process.setWorkingDirectory(QString::fromStdString(desktop->workingDir));
    // Without these the child would share our standard streams and could write into our terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Its own session, so closing the terminal Forkwright was started from leaves it running.
    process.setChildProcessModifier([] { ::setsid(); });
    // After a detached start the QProcess no longer owns the program, so destroying it on return
    // doesn't end it.
    if (!process.startDetached()) {
        return "Couldn't start " + program.toStdString() + ": " + process.errorString().toStdString();
    }
    return std::nullopt;
}

} // namespace fw::desktop
