#pragma once

#include "platform/api/AppRegistry.h"
#include "platform/api/Workspace.h"
#include "platform/linux/SandboxProcesses.h"
#include "platform/linux/X11Session.h"

#include <memory>

namespace fw {

// The workspace on a Linux desktop: launches through desktop entries (GIO, or the entry's
// program run directly), processes from /proc mapped to desktop entries, windows and
// activation over X11. Without an X server the window queries answer empty.
class LinuxWorkspace final : public Workspace {
public:
    // `apps` maps processes to installed applications; `display` names the X server
    // (empty: $DISPLAY); `sandboxes` finds the processes behind windows of sandboxed
    // applications (default: /proc and $XDG_RUNTIME_DIR).
    explicit LinuxWorkspace(AppRegistry& apps, const std::string& display = {},
                            std::optional<SandboxProcesses> sandboxes = std::nullopt);
    ~LinuxWorkspace() override;

    void openURL(const std::string& url, const std::string& appPath, WorkspaceCompletion done) override;
    void openApplication(const std::string& appPath, const std::vector<std::string>& arguments,
                         WorkspaceCompletion done) override;
    std::optional<int> runAndWait(const std::string& program,
                                  const std::vector<std::string>& arguments) override;
    std::optional<std::string> execLine(const std::string& appPath) override;

    std::optional<RunningApp> frontmostApplication() override;
    std::vector<RunningApp> runningApplications() override;
    std::optional<RunningApp> runningApplication(std::int32_t pid) override;
    std::optional<std::int32_t> parentProcess(std::int32_t pid) override;
    std::string processName(std::int32_t pid) override;
    bool activate(std::int32_t pid) override;
    std::optional<Rect> frontWindowFrame(std::int32_t pid) override;

    std::vector<ScreenFrame> screens() override;
    Point pointerLocation() override;
    Point windowPosition(const Rect& frame) override;
    bool isAltHeld() override;
    QIcon applicationIcon(const std::string& appPath) override;
    bool openAddress(const std::string& address) override;

    // The application owning a window whose _NET_WM_PID is `windowPid`: the host process of
    // that pid, else the sandboxed process that has it inside its sandbox. Its pid is the
    // window's, so that window lookups and activation find it again.
    std::optional<RunningApp> windowApplication(std::int32_t windowPid);

private:
    std::optional<X11Session::Window> frontWindowOf(std::int32_t pid);
    // The primary screen in the top-down space X11 and Qt use.
    Rect primaryTopDown();
    std::string startupID(const std::string& appPath);

    AppRegistry& apps_;
    SandboxProcesses sandboxes_;
    std::unique_ptr<X11Session> x11_;
};

} // namespace fw
