#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// Processes of Flatpak sandboxes as the host sees them. A sandboxed application has its own pid
// namespace, so the _NET_WM_PID of its windows is a pid inside it, not a host pid. Reads only
// the folders it is given, so tests hand it fixture trees.
class SandboxProcesses {
public:
    // `procRoot` is the host's /proc; `runtimeDir` is $XDG_RUNTIME_DIR, below which Flatpak keeps
    // one folder per running instance in ".flatpak" (empty: no instance files).
    SandboxProcesses(std::string procRoot, std::string runtimeDir);

    struct Process {
        std::int32_t hostPid = 0;
        std::string appID; // the Flatpak application ID; empty when not known
        bool operator==(const Process&) const = default;
    };

    // The host process that is `pid` inside a sandbox's pid namespace. None when no sandboxed
    // process has that pid, or when processes of different applications do (a guess).
    std::optional<Process> fromSandboxPid(std::int32_t pid) const;

    // The Flatpak application ID of host process `pid`: from the .flatpak-info file in its root,
    // else from the instance whose sandbox shares its pid namespace. Empty outside a sandbox.
    std::string flatpakAppID(std::int32_t hostPid) const;

private:
    std::string procPath(std::int32_t pid, std::string_view leaf) const;
    std::string pidNamespace(std::int32_t pid) const;

    std::string procRoot_;
    std::string runtimeDir_;
};

// The desktop ID of a snap application from its process's cgroup path, whose last part is
// "snap.<snap>.<app>" followed by "-<uuid>.scope" or ".service": "<snap>_<app>". Empty for
// any other cgroup.
std::string snapDesktopID(std::string_view cgroupPath);

} // namespace fw
