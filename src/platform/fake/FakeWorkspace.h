#pragma once

#include "platform/api/Workspace.h"

#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace fw {

// A scripted workspace: tests fill in applications, processes, windows, screens and the
// outcome of launches, and read back every launch and activation asked for.
class FakeWorkspace final : public Workspace {
public:
    struct Process {
        std::int32_t parent = 1;
        std::string name;
        // The application the process maps to, if any.
        std::optional<RunningApp> app;
    };

    struct Launch {
        enum class Kind { openURL, openApplication, runAndWait };
        Kind kind;
        // The link for openURL, the program for runAndWait.
        std::string target;
        std::string appPath;
        std::vector<std::string> arguments;

        bool operator==(const Launch&) const = default;
    };

    // How requests answer: at once on the calling thread, or later from another thread.
    enum class Answer { immediately, fromOtherThread };

    ~FakeWorkspace() override;

    // Exec lines by desktop file; launches of other files fail as if the file were gone.
    std::map<std::string, std::string> execLines;
    // The error the next launches report; none for success.
    WorkspaceError launchError;
    Answer answer = Answer::immediately;
    // Exit statuses by program for runAndWait; a program not listed cannot be started.
    std::map<std::string, int> exitStatuses;

    std::map<std::int32_t, Process> processes;
    std::optional<RunningApp> frontmost;
    std::vector<RunningApp> running;
    std::map<std::int32_t, Rect> windows;
    std::vector<ScreenFrame> screenFrames;
    // The primary screen in the toolkit's top-down space; none: the first screen at its origin.
    std::optional<Rect> primaryTopDown;
    Point pointer;
    bool altHeld = false;
    std::map<std::string, QIcon> icons;
    // Every address asked for, in order; openAddress answers `opensAddresses`.
    std::vector<std::string> openedAddresses;
    bool opensAddresses = true;

    // Everything asked for, in order. Guarded: runAndWait may be called from other threads.
    std::vector<Launch> launches() const;
    std::vector<std::int32_t> activations;

    void openURL(const std::string& url, const std::string& appPath, WorkspaceCompletion done) override;
    void openApplication(const std::string& appPath, const std::vector<std::string>& arguments,
                         WorkspaceCompletion done) override;
    std::optional<int> runAndWait(const std::string& program,
                                  const std::vector<std::string>& arguments) override;
    std::optional<std::string> execLine(const std::string& appPath) override;

    std::optional<RunningApp> frontmostApplication() override { return frontmost; }
    std::vector<RunningApp> runningApplications() override { return running; }
    std::optional<RunningApp> runningApplication(std::int32_t pid) override;
    std::optional<std::int32_t> parentProcess(std::int32_t pid) override;
    std::string processName(std::int32_t pid) override;
    bool activate(std::int32_t pid) override;
    std::optional<Rect> frontWindowFrame(std::int32_t pid) override;

    std::vector<ScreenFrame> screens() override { return screenFrames; }
    Point pointerLocation() override { return pointer; }
    Point windowPosition(const Rect& frame) override;
    bool isAltHeld() override { return altHeld; }
    QIcon applicationIcon(const std::string& appPath) override;
    bool openAddress(const std::string& address) override {
        openedAddresses.push_back(address);
        return opensAddresses;
    }

private:
    void record(Launch launch);
    void reply(WorkspaceCompletion done, WorkspaceError error);

    mutable std::mutex mutex_;
    std::vector<Launch> launches_;
    std::vector<std::thread> threads_;
};

} // namespace fw
