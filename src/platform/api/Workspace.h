#pragma once

#include "core/geometry/Geometry.h"

#include <QIcon>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fw {

// A running process that belongs to an installed application.
struct RunningApp {
    // The process to activate and whose windows to look for.
    std::int32_t pid = 0;
    // The application's desktop ID, e.g. "org.gnome.Terminal".
    std::string bundleID;
    // The desktop entry's Name, or the desktop ID when it has none.
    std::string name;
    // The desktop file's path; may be empty when it is not known.
    std::string appPath;
    // Shown to users (a "regular" application), not a NoDisplay helper entry.
    bool isRegular = true;

    bool operator==(const RunningApp&) const = default;
};

// The error of a workspace request, worded by the platform; none on success.
using WorkspaceError = std::optional<std::string>;
// Receives a request's outcome exactly once. May be called on any thread, and even before
// the request returns: callers move to their own thread before acting.
using WorkspaceCompletion = std::function<void(WorkspaceError)>;

// Launching, running applications, windows, pointer, screens, modifier keys and icons.
// Applications are named by their desktop file's path (an entry's `appPath`). Every call is
// made on the main thread unless it says otherwise. Positions are in the space of
// Geometry.h (origin bottom left of the primary screen, y up).
class Workspace {
public:
    virtual ~Workspace();

    // --- Launching

    // Opens `url` with the application, bringing it to the front.
    virtual void openURL(const std::string& url, const std::string& appPath, WorkspaceCompletion done) = 0;
    // Starts the application's program with exactly `arguments` after it, as a new process
    // that outlives Forkwright, brought to the front. A browser that already runs hands the
    // arguments to its open instance.
    virtual void openApplication(const std::string& appPath, const std::vector<std::string>& arguments,
                                 WorkspaceCompletion done) = 0;
    // Runs `program` with `arguments`, output discarded, and waits for it to end. Returns its
    // exit status, or none when it cannot be started or did not exit normally. Blocks; may be
    // called on any thread.
    virtual std::optional<int> runAndWait(const std::string& program,
                                          const std::vector<std::string>& arguments) = 0;
    // Opens an address (a web page, a settings page, a mailto: link) with the desktop's handler
    // for its scheme. False when the desktop refused it at once.
    virtual bool openAddress(const std::string& address) = 0;
    // The command the application's desktop entry runs (its Exec value after the desktop
    // file's own unescaping, field codes included); none when the file is gone or has none.
    virtual std::optional<std::string> execLine(const std::string& appPath) = 0;

    // --- Running applications and windows

    // The application of the active window; none without one or without a window system
    // that tells.
    virtual std::optional<RunningApp> frontmostApplication() = 0;
    // Every running application that has a window, each once, frontmost first.
    virtual std::vector<RunningApp> runningApplications() = 0;
    // The application the process belongs to, if it still runs and maps to one.
    virtual std::optional<RunningApp> runningApplication(std::int32_t pid) = 0;
    // The process's parent, none when it is gone or has none.
    virtual std::optional<std::int32_t> parentProcess(std::int32_t pid) = 0;
    // The process's program name (file name of its executable or script), empty when gone.
    virtual std::string processName(std::int32_t pid) = 0;
    // Brings the application's frontmost window to the front; false when it has none.
    virtual bool activate(std::int32_t pid) = 0;
    // The frame of the process's frontmost normal window, none when it has no such window on
    // screen.
    virtual std::optional<Rect> frontWindowFrame(std::int32_t pid) = 0;

    // --- Screens, pointer, keys, icons

    // Every screen, the primary one first; empty without a display.
    virtual std::vector<ScreenFrame> screens() = 0;
    virtual Point pointerLocation() = 0;
    // Where a top-level window whose frame is `frame` is moved to in the toolkit: its top-left
    // corner in the top-down space of the toolkit and the X server.
    virtual Point windowPosition(const Rect& frame) = 0;
    // Alt (the Option key of other systems) is held right now.
    virtual bool isAltHeld() = 0;
    // The application's icon from the icon theme; a null icon when it has none.
    virtual QIcon applicationIcon(const std::string& appPath) = 0;
};

} // namespace fw
