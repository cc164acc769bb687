/*
 * Works out which application a link came from by climbing the process tree from the sender, and
 * turns to the frontmost application when the climb gives nothing. isPassThrough() decides which
 * processes may be climbed over. The pid stored in the result is what windowFrame() later needs to
 * find the window.
 */
#include "services/linksource/LinkSourceDetector.h"

#include <algorithm>
#include <array>

namespace fw {

namespace {

// No real chain of openers is this deep; a loop in a scripted or racing process table ends here.
constexpr int kMaxDepth = 32;

} // namespace

LinkSourceDetector::LinkSourceDetector(Workspace& workspace, std::string ownBundleID, std::int32_t ownPid)
    : workspace_(workspace)
    , ownBundleID_(std::move(ownBundleID))
    , ownPid_(ownPid) {}

bool LinkSourceDetector::isPassThrough(std::string_view name) {
    // clang-format off
    static constexpr std::array<std::string_view, 26> names = {
        "sh", "bash", "dash", "zsh", "ksh", "fish", "tcsh", "csh", "env", "nohup", "setsid", "timeout",
        "xdg-open", "gio", "gio-launch-desktop", "gvfs-open", "kde-open", "kde-open5", "kioclient",
        "kioclient5", "exo-open", "flatpak-spawn", "xdg-desktop-portal", "sensible-browser",
        "forkwright", "forkwright-app"};
    // clang-format on
    // The kernel cuts process names to 15 bytes.
    return std::any_of(names.begin(), names.end(), [name](std::string_view known) {
        // A name of exactly 15 bytes may be a cut one, so it matches a known name it begins:
        // "gio-launch-desktop" arrives as "gio-launch-desk". Shorter names must match in full.
        return known == name || (name.size() == 15 && known.starts_with(name));
    });
}

LinkSource LinkSourceDetector::fromApp(const RunningApp& app) const {
    return {SourceApp{app.bundleID, app.name.empty() ? app.bundleID : app.name}, app.pid};
}

std::optional<RunningApp> LinkSourceDetector::senderApplication(std::int32_t sender) const {
    if (sender <= 0 || sender == ownPid_) return std::nullopt;
    std::int32_t pid = sender;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        if (auto app = workspace_.runningApplication(pid)) {
            // An application that does not qualify ends the climb instead of being passed over, so
            // a link from Forkwright is not credited to whatever started it.
            if (app->bundleID.empty() || app->bundleID == ownBundleID_ || !app->isRegular)
                return std::nullopt;
            return app;
        }
        if (!isPassThrough(workspace_.processName(pid))) return std::nullopt;
        const auto parent = workspace_.parentProcess(pid);
        // Pid 1 is the init process, where orphans end up, so reaching it says nothing about the
        // link's origin.
        if (!parent || *parent <= 1 || *parent == ownPid_) return std::nullopt;
        pid = *parent;
    }
    return std::nullopt;
}

LinkSource LinkSourceDetector::current(std::optional<std::int32_t> sender) const {
    if (sender) {
        if (const auto app = senderApplication(*sender)) return fromApp(*app);
    }
    const auto front = workspace_.frontmostApplication();
    if (!front || front->bundleID.empty() || front->bundleID == ownBundleID_) return {};
    return fromApp(*front);
}

std::optional<Rect> LinkSourceDetector::windowFrame(const LinkSource& source) const {
    if (!source.pid) return std::nullopt;
    return workspace_.frontWindowFrame(*source.pid);
}

} // namespace fw
