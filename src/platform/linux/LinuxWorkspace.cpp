/*
 * Launches desktop entries, works out which installed application a process or window belongs to,
 * and answers questions about windows, screens, pointer and keys. Application queries go from an
 * X11 window to its pid, then through windowApplication to runningApplication, which tries sandbox
 * and unit names before program names. The pid in such a result is the window's own, since
 * activate and frontWindowFrame search windows by it. Screens and pointer come from Qt where it
 * has real screens and from X11 otherwise, and positions are converted against the same primary
 * screen in both directions.
 */
#include "platform/linux/LinuxWorkspace.h"

#include "core/launch/ExecLine.h"
#include "platform/linux/DesktopLaunch.h"
#include "platform/linux/ProcessInfo.h"

#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QUrl>

#include <algorithm>
#include <cctype>

namespace fw {

namespace {

std::string lower(std::string text) {
    // tolower is only defined for values in the unsigned char range, and a plain char of a
    // non-ASCII byte can be negative.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The program an Exec line really runs: past `env VAR=...` and with Flatpak's --command.
std::string execProgram(const std::string& exec) {
    const auto argv = parseExecLine(exec);
    if (!argv) return {};
    std::size_t i = 0;
    // Skips env's own options and assignments: `env LANG=C /usr/bin/foo` stops at index 2 and
    // gives "foo".
    if (baseName((*argv)[0]) == "env") {
        for (i = 1;
             i < argv->size() && ((*argv)[i].find('=') != std::string::npos || (*argv)[i].starts_with("-"));)
            ++i;
        if (i >= argv->size()) return {};
    }
    // The launcher's own name says nothing about the application, so only the text after the 10
    // characters of "--command=" counts. Without that option the result is empty, which
    // sameProgram never matches.
    if (baseName((*argv)[i]) == "flatpak") {
        for (const std::string& word : *argv)
            if (word.starts_with("--command=")) return baseName(word.substr(10));
        return {};
    }
    return baseName((*argv)[i]);
}

// Short names are cut to 15 bytes by the kernel.
bool sameProgram(const std::string& processName, const std::string& program) {
    // A process running gnome-system-monitor is called "gnome-system-mo", exactly 15 bytes, and
    // matches as a prefix; a shorter name has to be equal. Empty names are refused first, because
    // every program starts with an empty string.
    if (processName.empty() || program.empty()) return false;
    return processName == program || (processName.size() == 15 && program.starts_with(processName));
}

RunningApp runningApp(std::int32_t pid, const DesktopApp& app) {
    return {pid, app.id, app.name.empty() ? app.id : app.name, app.path, !app.noDisplay};
}

bool hasQtScreens() {
    // The cast gives null for a plain QCoreApplication or none at all. The offscreen and minimal
    // plugins don't describe the real desktop, so callers turn to X11 instead.
    const auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return gui && QGuiApplication::platformName() != QLatin1String("offscreen") &&
           QGuiApplication::platformName() != QLatin1String("minimal");
}

Rect rectOf(const QRect& r) { return {double(r.x()), double(r.y()), double(r.width()), double(r.height())}; }

} // namespace

LinuxWorkspace::LinuxWorkspace(AppRegistry& apps, const std::string& display,
                               std::optional<SandboxProcesses> sandboxes)
    : apps_(apps)
    , sandboxes_(sandboxes ? std::move(*sandboxes)
                           : SandboxProcesses("/proc", qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString()))
    , x11_(std::make_unique<X11Session>(display)) {}

LinuxWorkspace::~LinuxWorkspace() = default;

std::string LinuxWorkspace::startupID(const std::string& appPath) {
    // An entry that can't be read or has no name is announced under its file name, such as
    // "foo.desktop".
    const auto desktop = desktop::read(appPath);
    return x11_->startStartupSequence(desktop && !desktop->name.empty() ? desktop->name : baseName(appPath));
}

void LinuxWorkspace::openURL(const std::string& url, const std::string& appPath, WorkspaceCompletion done) {
    // The startup sequence begins before the launch so that its ID can be handed over, and done
    // runs before this method returns.
    done(desktop::openURL(appPath, url, startupID(appPath)));
}

void LinuxWorkspace::openApplication(const std::string& appPath, const std::vector<std::string>& arguments,
                                     WorkspaceCompletion done) {
    done(desktop::runDetached(appPath, arguments, startupID(appPath)));
}

std::optional<int> LinuxWorkspace::runAndWait(const std::string& program,
                                              const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QString::fromStdString(program), list);
    // The -1 waits without a time limit, so the calling thread blocks until the program ends. No
    // value means it failed to start or crashed; a non-zero exit code is still returned as a
    // result.
    if (!process.waitForStarted() || !process.waitForFinished(-1)) return std::nullopt;
    if (process.exitStatus() != QProcess::NormalExit) return std::nullopt;
    return process.exitCode();
}

std::optional<std::string> LinuxWorkspace::execLine(const std::string& appPath) {
    const auto desktop = desktop::read(appPath);
    if (!desktop || desktop->exec.empty()) return std::nullopt;
    return desktop->exec;
}

std::optional<RunningApp> LinuxWorkspace::runningApplication(std::int32_t pid) {
    // The name of a process that has ended can't be read and comes back empty, which stops the
    // lookup here.
    if (pid <= 0 || proc::shortName(pid).empty()) return std::nullopt;
    // A sandbox or a systemd unit names the application outright; the unit's first process
    // is the one that owns its windows.
    if (const std::string id = sandboxes_.flatpakAppID(pid); !id.empty()) {
        // An ID without an entry doesn't end the search; the tests below still get their turn.
        if (const auto app = apps_.find(id)) return runningApp(proc::unitLeader(pid), *app);
    }
    const std::string group = proc::cgroup(pid);
    for (const std::string& id : {proc::appIDFromUnit(group), snapDesktopID(group)}) {
        if (id.empty()) continue;
        if (const auto app = apps_.find(id)) return runningApp(proc::unitLeader(pid), *app);
    }
    // Else by program: a desktop ID of that name, then the entry whose Exec runs it, then
    // the window class it declares.
    const std::vector<std::string> names = proc::programNames(pid);
    const std::vector<DesktopApp> visible = apps_.visibleApps();
    // Each test runs over all the names before the next, weaker one starts, so an exact desktop ID
    // beats an Exec match even when it comes from a later name. Within one test the earlier name
    // wins, in the order programNames collected them.
    for (const std::string& name : names) {
        for (const DesktopApp& app : visible)
            if (app.id == name) return runningApp(pid, app);
    }
    for (const std::string& name : names) {
        for (const DesktopApp& app : visible)
            if (sameProgram(name, execProgram(app.exec))) return runningApp(pid, app);
    }
    for (const std::string& name : names) {
        for (const DesktopApp& app : visible)
            if (!app.startupWMClass.empty() && lower(app.startupWMClass) == lower(name))
                return runningApp(pid, app);
    }
    return std::nullopt;
}

std::optional<std::int32_t> LinuxWorkspace::parentProcess(std::int32_t pid) { return proc::parent(pid); }

std::string LinuxWorkspace::processName(std::int32_t pid) { return proc::shortName(pid); }

std::optional<RunningApp> LinuxWorkspace::windowApplication(std::int32_t windowPid) {
    // The number is tried as a host pid first, and as a pid inside a sandbox only when that leads
    // to no application.
    auto app = runningApplication(windowPid);
    if (!app) {
        if (const auto sandboxed = sandboxes_.fromSandboxPid(windowPid)) {
            app = runningApplication(sandboxed->hostPid);
            // The Flatpak application ID is the desktop ID rules name, even when its entry
            // is not among the installed ones.
            if (!app && !sandboxed->appID.empty()) {
                // With no entry the ID doubles as the name, the path stays empty and the
                // application counts as regular, so runningApplications still lists it.
                if (const auto entry = apps_.find(sandboxed->appID))
                    app = runningApp(sandboxed->hostPid, *entry);
                else
                    app = RunningApp{sandboxed->hostPid, sandboxed->appID, sandboxed->appID, {}, true};
            }
        }
    }
    // The lookup may have moved on to a unit leader or a host process, while frontWindowOf
    // compares with the pid the window reports.
    if (app) app->pid = windowPid;
    return app;
}

std::optional<RunningApp> LinuxWorkspace::frontmostApplication() {
    const auto window = x11_->activeWindow();
    if (!window) return std::nullopt;
    const auto pid = x11_->windowPid(*window);
    if (!pid) return std::nullopt;
    return windowApplication(*pid);
}

std::vector<RunningApp> LinuxWorkspace::runningApplications() {
    std::vector<RunningApp> result;
    // Windows come topmost first, so each application is listed once, in stacking order, with the
    // pid of its highest window that qualifies.
    for (const auto window : x11_->clientsTopFirst()) {
        const auto pid = x11_->windowPid(window);
        if (!pid || !x11_->isNormalAndShown(window)) continue;
        auto app = windowApplication(*pid);
        if (!app || !app->isRegular) continue;
        const bool seen = std::any_of(result.begin(), result.end(), [&](const RunningApp& known) {
            return known.bundleID == app->bundleID;
        });
        if (seen) continue;
        app->pid = *pid;
        result.push_back(std::move(*app));
    }
    return result;
}

std::optional<X11Session::Window> LinuxWorkspace::frontWindowOf(std::int32_t pid) {
    for (const auto window : x11_->clientsTopFirst()) {
        // An unset window pid is unequal to every number, so windows that report none are passed
        // over.
        if (x11_->windowPid(window) == pid && x11_->isNormalAndShown(window)) return window;
    }
    return std::nullopt;
}

bool LinuxWorkspace::activate(std::int32_t pid) {
    const auto window = frontWindowOf(pid);
    return window && x11_->requestActivation(*window);
}

std::optional<Rect> LinuxWorkspace::frontWindowFrame(std::int32_t pid) {
    const auto window = frontWindowOf(pid);
    if (!window) return std::nullopt;
    const auto frame = x11_->frame(*window);
    if (!frame) return std::nullopt;
    // X11 counts from the top down; the frame leaves here in the same space as screens() and
    // pointerLocation() use.
    return fromTopDown(*frame, primaryTopDown());
}

Rect LinuxWorkspace::primaryTopDown() {
    if (hasQtScreens()) {
        // Qt can be without a primary screen for a while, and the X root then serves as the
        // reference.
        if (const QScreen* primary = QGuiApplication::primaryScreen()) return rectOf(primary->geometry());
    }
    return x11_->rootGeometry();
}

std::vector<ScreenFrame> LinuxWorkspace::screens() {
    std::vector<ScreenFrame> result;
    if (hasQtScreens()) {
        const Rect primary = primaryTopDown();
        QList<QScreen*> all = QGuiApplication::screens();
        // Puts the primary screen first and keeps the others in order: A, B, C with B as primary
        // becomes B, A, C.
        std::stable_partition(all.begin(), all.end(),
                              [](QScreen* screen) { return screen == QGuiApplication::primaryScreen(); });
        for (const QScreen* screen : all) {
            result.push_back({fromTopDown(rectOf(screen->geometry()), primary),
                              fromTopDown(rectOf(screen->availableGeometry()), primary)});
        }
        return result;
    }
    // Without Qt screens the whole X root is reported as one screen, with its usable area equal to
    // the full one. With no X connection either, the list stays empty.
    if (x11_->isConnected()) {
        const Rect root = x11_->rootGeometry();
        result.push_back({root, root});
    }
    return result;
}

Point LinuxWorkspace::pointerLocation() {
    if (hasQtScreens()) {
        const QPoint pos = QCursor::pos();
        return fromTopDown(Point{double(pos.x()), double(pos.y())}, primaryTopDown());
    }
    if (const auto pointer = x11_->pointer()) return fromTopDown(*pointer, primaryTopDown());
    return {};
}

Point LinuxWorkspace::windowPosition(const Rect& frame) {
    // The reverse of the conversion in frontWindowFrame: the result is the frame's top-left corner
    // as X11 and Qt count it.
    const Rect topDown = toTopDown(frame, primaryTopDown());
    return {topDown.x, topDown.y};
}

bool LinuxWorkspace::isAltHeld() {
    // X11 is preferred even while Qt is running; Qt's modifiers are used only without an X
    // connection.
    if (x11_->isConnected()) return x11_->isAltHeld();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    }
    return false;
}

QIcon LinuxWorkspace::applicationIcon(const std::string& appPath) {
    const auto desktop = desktop::read(appPath);
    if (!desktop || desktop->icon.empty()) return {};
    const QString icon = QString::fromStdString(desktop->icon);
    // A path whose file doesn't exist gives a null icon, the same answer as for an entry without
    // one.
    if (icon.startsWith(u'/')) return QFileInfo::exists(icon) ? QIcon(icon) : QIcon();
    return QIcon::fromTheme(icon);
}

bool LinuxWorkspace::openAddress(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    // Strict parsing rejects malformed text instead of repairing it, and text without a scheme,
    // such as a bare file name, is turned down before it reaches the desktop's opener.
    if (!url.isValid() || url.scheme().isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

} // namespace fw
