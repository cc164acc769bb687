#pragma once

#include "core/launch/LaunchPlan.h"
#include "core/model/AppConfig.h"
#include "platform/api/Workspace.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>

namespace fw {

// Carries out an entry's launch plan through the workspace: a plain open, a start of the
// browser's program with arguments, or the new-Safari-window script with the plain open as
// its fallback.
class Launcher : public QObject {
    Q_OBJECT
public:
    // The error of a launch, worded by the platform; none on success.
    using Completion = std::function<void(std::optional<std::string> error)>;

    explicit Launcher(Workspace& workspace, QObject* parent = nullptr);

    // Opens `url` in `entry`. Returns at once; `completion` runs exactly once, later, on this
    // object's thread, never before `open` has returned. Nothing runs once the launcher is gone.
    void open(const std::string& url, const Entry& entry, bool newWindow, Completion completion);

    // The plan `open` would carry out, with the display line of this system (the program of
    // the entry's desktop file, the arguments and the link).
    LaunchPlan plan(const Entry& entry, const std::string& url, bool newWindow) const;

    // Path of the script runner for new Safari windows.
    static constexpr const char* kScriptRunner = "/usr/bin/osascript";

private:
    void openInSafariWindow(const std::string& url, const Entry& entry, Completion completion);

    Workspace& workspace_;
};

} // namespace fw
