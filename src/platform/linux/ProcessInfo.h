#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::proc {

// What /proc tells about a running process of this user. Every read answers the state of
// that moment; a process that is gone reads as empty.

// The whole file, or empty when it cannot be read (a /proc file of a process that is gone).
std::string readFile(const std::string& file);

std::optional<std::int32_t> parent(std::int32_t pid);
// The kernel's short name: the executable's or script's file name, at most 15 bytes.
std::string shortName(std::int32_t pid);
std::string executable(std::int32_t pid);
std::vector<std::string> arguments(std::int32_t pid);
// The unified-hierarchy cgroup path, e.g. "/user.slice/.../app-gnome-firefox-1234.scope".
std::string cgroup(std::int32_t pid);

// The application ID a systemd unit name carries: "app[-<launcher>]-<id>[@<n>].service" or
// "app[-<launcher>]-<id>-<random>.scope", with the unit-name escapes ("\x2d") undone. Empty
// for any other unit. Takes the last component of a cgroup path too.
std::string appIDFromUnit(std::string_view unitOrCgroup);

// The file names a process goes by: its short name, its executable's file name and its
// first argument's; for an interpreter running a script, the script's file name as well.
std::vector<std::string> programNames(std::int32_t pid);

// The highest ancestor of `pid` (itself included) in the same cgroup: the process that
// started the application's unit.
std::int32_t unitLeader(std::int32_t pid);

} // namespace fw::proc
