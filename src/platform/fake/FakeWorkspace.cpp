/*
 * Plays back scripted launch results and process, window and icon tables. The three launching
 * calls first record what was asked; openURL and openApplication then choose an error and pass it
 * to reply, which runs the completion at once or on a new thread. One mutex guards the launch log
 * and the thread list, while the tables are looked up without changing them.
 */
#include "platform/fake/FakeWorkspace.h"

#include <thread>

namespace fw {

FakeWorkspace::~FakeWorkspace() {
    // Destroying a joinable std::thread ends the program, so each one is joined, which makes the
    // destructor wait for outstanding completions.
    for (std::thread& thread : threads_) thread.join();
}

std::vector<FakeWorkspace::Launch> FakeWorkspace::launches() const {
    std::lock_guard lock(mutex_);
    return launches_;
}

void FakeWorkspace::record(Launch launch) {
    std::lock_guard lock(mutex_);
    launches_.push_back(std::move(launch));
}

void FakeWorkspace::reply(WorkspaceCompletion done, WorkspaceError error) {
    if (answer == Answer::immediately) {
        // Runs before the launching call returns and with the mutex free, so the completion may
        // itself call launches() without deadlocking.
        done(std::move(error));
        return;
    }
    std::lock_guard lock(mutex_);
    threads_.emplace_back([done = std::move(done), error = std::move(error)] { done(error); });
}

void FakeWorkspace::openURL(const std::string& url, const std::string& appPath, WorkspaceCompletion done) {
    record({Launch::Kind::openURL, url, appPath, {}});
    WorkspaceError error = launchError;
    // A scripted launchError wins over the check for a missing application. It was copied above,
    // so it stays in force for later launches.
    if (!error && !execLines.contains(appPath)) error = "No such application: " + appPath;
    reply(std::move(done), std::move(error));
}

void FakeWorkspace::openApplication(const std::string& appPath, const std::vector<std::string>& arguments,
                                    WorkspaceCompletion done) {
    record({Launch::Kind::openApplication, {}, appPath, arguments});
    WorkspaceError error = launchError;
    if (!error && !execLines.contains(appPath)) error = "No such application: " + appPath;
    reply(std::move(done), std::move(error));
}

std::optional<int> FakeWorkspace::runAndWait(const std::string& program,
                                             const std::vector<std::string>& arguments) {
    record({Launch::Kind::runAndWait, program, {}, arguments});
    // Taken only now because record() locks the same mutex, which is not recursive.
    std::lock_guard lock(mutex_);
    const auto it = exitStatuses.find(program);
    if (it == exitStatuses.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> FakeWorkspace::execLine(const std::string& appPath) {
    const auto it = execLines.find(appPath);
    if (it == execLines.end()) return std::nullopt;
    return it->second;
}

std::optional<RunningApp> FakeWorkspace::runningApplication(std::int32_t pid) {
    const auto it = processes.find(pid);
    if (it == processes.end()) return std::nullopt;
    // None also for a listed process that has no application.
    return it->second.app;
}

std::optional<std::int32_t> FakeWorkspace::parentProcess(std::int32_t pid) {
    const auto it = processes.find(pid);
    if (it == processes.end()) return std::nullopt;
    return it->second.parent;
}

std::string FakeWorkspace::processName(std::int32_t pid) {
    const auto it = processes.find(pid);
    return it == processes.end() ? std::string() : it->second.name;
}

bool FakeWorkspace::activate(std::int32_t pid) {
    activations.push_back(pid);
    return windows.contains(pid);
}

Point FakeWorkspace::windowPosition(const Rect& frame) {
    Rect primary;
    if (primaryTopDown)
        primary = *primaryTopDown;
    else if (!screenFrames.empty())
        primary = {0, 0, screenFrames.front().frame.width, screenFrames.front().frame.height};
    // Only the converted corner is returned; the size is dropped.
    const Rect topDown = toTopDown(frame, primary);
    return {topDown.x, topDown.y};
}

std::optional<Rect> FakeWorkspace::frontWindowFrame(std::int32_t pid) {
    const auto it = windows.find(pid);
    if (it == windows.end()) return std::nullopt;
    return it->second;
}

QIcon FakeWorkspace::applicationIcon(const std::string& appPath) {
    const auto it = icons.find(appPath);
    return it == icons.end() ? QIcon() : it->second;
}

} // namespace fw
