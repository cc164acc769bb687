/*
 * Finds which host process and which Flatpak application stand behind a pid seen inside a sandbox,
 * and turns a snap's cgroup path into a desktop ID. The pid search walks the proc tree, matches
 * the innermost pid of each process's status file and then asks for the application ID of the
 * matches. That ID comes from the process's own root or, failing that, from the instance folder
 * whose sandbox child has the same pid namespace link. Files that vanish or do not parse count as
 * no match, so a scan carries on while processes come and go.
 */
#include "platform/linux/SandboxProcesses.h"

#include "platform/linux/ProcessInfo.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace fw {

namespace {

namespace fs = std::filesystem;

// The value of `key` in the [Application] group of a Flatpak key file (.flatpak-info, info).
std::string applicationName(const std::string& keyFile) {
    std::istringstream lines(keyFile);
    std::string line;
    bool inApplication = false;
    while (std::getline(lines, line)) {
        // A header both opens and closes the group, so a "name=" line under any other header is
        // passed over.
        if (line.starts_with("["))
            inApplication = line == "[Application]";
        else if (inApplication && line.starts_with("name="))
            return line.substr(5);
    }
    return {};
}

// At most ten digits are let through, so the 64-bit sum cannot overflow; the range check then
// narrows it. "4294967296" has ten digits but exceeds INT32_MAX and is refused, as are "self",
// "-5" and "0".
std::optional<std::int32_t> parsePid(std::string_view text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value <= 0 || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// The pids of the "NSpid:" line of a status file: the host's first, the innermost last.
std::vector<std::int32_t> namespacePids(const std::string& status) {
    std::istringstream lines(status);
    std::string line;
    std::vector<std::int32_t> pids;
    while (std::getline(lines, line)) {
        if (!line.starts_with("NSpid:")) continue;
        std::istringstream fields(line.substr(6));
        std::string field;
        while (fields >> field) {
            const auto pid = parsePid(field);
            // One bad field discards the whole list: with a partial one, the last pid read would
            // pass for the innermost. "NSpid: 4321 7" gives {4321, 7}.
            if (!pid) return {};
            pids.push_back(*pid);
        }
        break;
    }
    return pids;
}

} // namespace

SandboxProcesses::SandboxProcesses(std::string procRoot, std::string runtimeDir)
    : procRoot_(std::move(procRoot))
    , runtimeDir_(std::move(runtimeDir)) {}

std::string SandboxProcesses::procPath(std::int32_t pid, std::string_view leaf) const {
    return procRoot_ + "/" + std::to_string(pid) + "/" + std::string(leaf);
}

// The link's text names the namespace, so two processes with equal text share one. A failed read
// gives an empty string, which must not be compared: two failures would look like a match.
std::string SandboxProcesses::pidNamespace(std::int32_t pid) const {
    std::error_code error;
    const fs::path target = fs::read_symlink(procPath(pid, "ns/pid"), error);
    return error ? std::string() : target.string();
}

std::string SandboxProcesses::flatpakAppID(std::int32_t hostPid) const {
    if (std::string id = applicationName(proc::readFile(procPath(hostPid, "root/.flatpak-info")));
        !id.empty())
        return id;
    // The root of another user's or a closed-off process cannot be read: find its instance by
    // the pid namespace that the instance's sandbox process shares with it.
    const std::string space = pidNamespace(hostPid);
    if (space.empty() || runtimeDir_.empty()) return {};
    std::error_code error;
    // A missing ".flatpak" folder sets `error` and the loop body does not run.
    for (fs::directory_iterator it(fs::path(runtimeDir_) / ".flatpak", error), end; !error && it != end;
         it.increment(error)) {
        // With exceptions off, a missing or half-written file parses to a discarded value, which
        // the is_object() test below turns away.
        const auto info =
            nlohmann::json::parse(proc::readFile(it->path() / "bwrapinfo.json"), nullptr, false);
        if (!info.is_object() || !info.contains("child-pid") || !info["child-pid"].is_number_integer())
            continue;
        // Read as 64 bits and checked before narrowing, so a large number cannot wrap round to
        // some other process's pid.
        const auto child = info["child-pid"].get<std::int64_t>();
        if (child <= 0 || child > INT32_MAX) continue;
        if (pidNamespace(static_cast<std::int32_t>(child)) != space) continue;
        if (std::string id = applicationName(proc::readFile(it->path() / "info")); !id.empty()) return id;
    }
    return {};
}

// Matches by the last NSpid entry: for `pid` 7, a process with {4321, 7} is a candidate with host
// pid 4321. Several candidates are accepted as long as their application IDs agree, two unknown
// (empty) ones included.
std::optional<SandboxProcesses::Process> SandboxProcesses::fromSandboxPid(std::int32_t pid) const {
    if (pid <= 0) return std::nullopt;
    std::optional<Process> found;
    std::error_code error;
    for (fs::directory_iterator it(procRoot_, error), end; !error && it != end; it.increment(error)) {
        const auto hostPid = parsePid(it->path().filename().string());
        if (!hostPid) continue;
        const std::vector<std::int32_t> pids = namespacePids(proc::readFile(it->path() / "status"));
        // One pid means the process lives in the host's own namespace.
        if (pids.size() < 2 || pids.back() != pid) continue;
        Process process{*hostPid, flatpakAppID(*hostPid)};
        if (found && found->appID != process.appID) return std::nullopt;
        // Directory order is not fixed, so the lowest host pid is kept to give the same answer for
        // the same processes.
        if (!found || process.hostPid < found->hostPid) found = std::move(process);
    }
    return found;
}

std::string snapDesktopID(std::string_view cgroupPath) {
    if (const auto slash = cgroupPath.rfind('/'); slash != std::string_view::npos)
        cgroupPath.remove_prefix(slash + 1);
    std::string_view unit = cgroupPath;
    if (!unit.starts_with("snap.")) return {};
    unit.remove_prefix(5);
    if (unit.ends_with(".service")) {
        unit.remove_suffix(8);
    } else if (unit.ends_with(".scope")) {
        unit.remove_suffix(6);
        // "-<uuid>" after the application's name, which may hold dashes itself.
        constexpr std::size_t uuidLength = 36;
        // The size test keeps the index from wrapping below zero and demands at least one
        // character before the dash. "firefox.firefox-<uuid>" is 52 long, so the dash must be at
        // 52 - 36 - 1 = 15.
        if (unit.size() <= uuidLength + 1 || unit[unit.size() - uuidLength - 1] != '-') return {};
        const std::string_view uuid = unit.substr(unit.size() - uuidLength);
        for (std::size_t i = 0; i < uuid.size(); ++i) {
            const char c = uuid[i];
            // A uuid's groups are 8-4-4-4-12 digits long, which puts its dashes at these four
            // places.
            const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return {};
        }
        unit.remove_suffix(uuidLength + 1);
    } else {
        return {};
    }
    // Splits at the first dot, so further dots stay in the second half: "a.b.c" becomes "a_b.c".
    // An empty half on either side gives no ID.
    const auto dot = unit.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= unit.size()) return {};
    return std::string(unit.substr(0, dot)) + "_" + std::string(unit.substr(dot + 1));
}

} // namespace fw
