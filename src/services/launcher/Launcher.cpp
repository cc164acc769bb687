#include "services/launcher/Launcher.h"

#include "core/launch/ExecLine.h"

#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

#include <atomic>
#include <memory>

namespace fw {

namespace {

// The new-window script; the link is its argv, never part of the script text.
std::vector<std::string> safariScriptArguments(const std::string& url) {
    return {"-e", "on run argv", "-e", "tell application \"Safari\"",
            "-e", "activate",    "-e", "make new document with properties {URL:item 1 of argv}",
            "-e", "end tell",    "-e", "end run",
            url};
}

} // namespace

Launcher::Launcher(Workspace& workspace, QObject* parent)
    : QObject(parent)
    , workspace_(workspace) {}

LaunchPlan Launcher::plan(const Entry& entry, const std::string& url, bool newWindow) const {
    LaunchDisplay display;
    if (display.form == LaunchDisplay::Form::linux) {
        if (const auto exec = workspace_.execLine(entry.appPath)) {
            if (const auto argv = parseExecLine(*exec)) display.program = joinShellWords(*argv);
        }
    }
    return launchPlan(entry, url, newWindow, display);
}

void Launcher::open(const std::string& url, const Entry& entry, bool newWindow, Completion completion) {
    // Every path ends in one finishing step; a workspace that answered twice is heard once.
    auto answered = std::make_shared<std::atomic_bool>(false);
    QPointer<Launcher> self(this);
    auto finishing = [self, answered, completion = std::move(completion)](WorkspaceError error) {
        if (answered->exchange(true)) return;
        // Queued even when already on this thread, so the completion never runs inside `open`.
        QMetaObject::invokeMethod(
            self.data(), [completion, error] { completion(error); }, Qt::QueuedConnection);
    };

    const LaunchPlan plan = launchPlan(entry, url, newWindow);
    // The link is the browser's last argument: one that starts with a dash would be read as
    // an option of the browser, not as a link.
    if (plan.kind == LaunchPlan::Kind::withArguments && url.starts_with('-')) {
        finishing("Not a link: " + url);
        return;
    }
    switch (plan.kind) {
    case LaunchPlan::Kind::workspace:
        workspace_.openURL(url, entry.appPath, finishing);
        return;
    case LaunchPlan::Kind::withArguments:
        workspace_.openApplication(entry.appPath, plan.arguments, finishing);
        return;
    case LaunchPlan::Kind::safariScript:
        openInSafariWindow(url, entry, finishing);
        return;
    }
}

void Launcher::openInSafariWindow(const std::string& url, const Entry& entry, Completion completion) {
    QPointer<Launcher> self(this);
    Workspace& workspace = workspace_;
    // The script blocks until it ends, so it runs off the main thread; the fallback open is
    // made back on this object's thread.
    QThreadPool::globalInstance()->start([self, &workspace, url, appPath = entry.appPath, completion] {
        const auto status = workspace.runAndWait(kScriptRunner, safariScriptArguments(url));
        if (status == 0) {
            completion(std::nullopt);
            return;
        }
        QMetaObject::invokeMethod(
            self.data(),
            [self, url, appPath, completion] {
                if (self) self->workspace_.openURL(url, appPath, completion);
            },
            Qt::QueuedConnection);
    });
}

} // namespace fw
