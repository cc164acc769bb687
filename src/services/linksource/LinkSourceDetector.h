#pragma once

#include "core/intake/LinkSource.h"
#include "platform/api/Workspace.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// Finds the application a link was clicked in, and that application's front window.
class LinkSourceDetector {
public:
    // `ownBundleID` and `ownPid` identify Forkwright itself, which never counts as a source.
    LinkSourceDetector(Workspace& workspace, std::string ownBundleID, std::int32_t ownPid);

    // The source of a link asked for by process `sender` (the D-Bus caller, or the process
    // that ran the command line): the nearest application above it, past shells and openers,
    // if that is a regular application other than Forkwright; else the frontmost application
    // unless that is Forkwright; else empty. Without a sender, the frontmost application.
    LinkSource current(std::optional<std::int32_t> sender = std::nullopt) const;

    // The frame of the source's front window (origin bottom left of the primary screen, y
    // up); none without a process or a window on screen.
    std::optional<Rect> windowFrame(const LinkSource& source) const;

    // Programs that only pass a link on: shells, openers, sandbox and environment wrappers,
    // and Forkwright's own command line.
    static bool isPassThrough(std::string_view programName);

private:
    std::optional<RunningApp> senderApplication(std::int32_t sender) const;
    LinkSource fromApp(const RunningApp& app) const;

    Workspace& workspace_;
    std::string ownBundleID_;
    std::int32_t ownPid_;
};

} // namespace fw
