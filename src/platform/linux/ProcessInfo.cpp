/*
 * Reads facts about a process from its files under /proc and derives names from them that can be
 * matched to an application. What can't be read, for instance because the process has ended, comes
 * back as an empty string, list or optional rather than an error. cgroup feeds both appIDFromUnit,
 * which extracts an application ID from a systemd unit name, and unitLeader, which climbs the
 * parents within one group. programNames gathers the candidates for when no unit gives an ID.
 */
#include "platform/linux/ProcessInfo.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fw::proc {

namespace {

std::string path(std::int32_t pid, const char* leaf) { return "/proc/" + std::to_string(pid) + "/" + leaf; }

std::string baseName(std::string_view file) {
    const auto slash = file.rfind('/');
    return std::string(slash == std::string_view::npos ? file : file.substr(slash + 1));
}

bool isInterpreter(const std::string& name) {
    static constexpr std::array<std::string_view, 12> names = {
        "sh", "bash", "dash", "zsh", "ksh", "fish", "python3", "python", "perl", "ruby", "node", "env"};
    // The length limit leaves room for two characters after "python3.", so "python3.12" passes and
    // "python3.12-config" doesn't.
    return std::find(names.begin(), names.end(), name) != names.end() ||
           (name.starts_with("python3.") && name.size() <= 10);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string unescapeUnitName(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs four characters, a backslash, an x and two hex digits; anything less is
        // copied as it stands. For 2d the result is 2 * 16 + 13 = 45, a dash.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 &&
            hexDigit(text[i + 3]) >= 0) {
            result += static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
            i += 3;
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace

std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    // Reads until the end instead of asking for the size, which /proc reports as 0 for such files.
    text << in.rdbuf();
    return text.str();
}

std::optional<std::int32_t> parent(std::int32_t pid) {
    // The name in parentheses may hold spaces and ')'; the fields after the last ')' are fixed.
    const std::string stat = readFile(path(pid, "stat"));
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string state;
    std::int64_t ppid = 0;
    // For "812 (a) b) S 640" the text after the last parenthesis gives state S and parent 640. A
    // parent of 0 means there is none.
    if (!(fields >> state >> ppid) || ppid <= 0) return std::nullopt;
    return static_cast<std::int32_t>(ppid);
}

std::string shortName(std::int32_t pid) {
    std::string name = readFile(path(pid, "comm"));
    if (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

std::string executable(std::int32_t pid) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink(path(pid, "exe"), error);
    // The link can also be unreadable for a living process, such as one of another user.
    return error ? std::string() : target.string();
}

std::vector<std::string> arguments(std::int32_t pid) {
    const std::string raw = readFile(path(pid, "cmdline"));
    std::vector<std::string> args;
    std::size_t start = 0;
    // Each argument ends in a NUL byte. Two in a row stand for an empty argument, which is kept so
    // that positions stay right; a last argument without one runs to the end of the data.
    while (start < raw.size()) {
        auto end = raw.find('\0', start);
        if (end == std::string::npos) end = raw.size();
        args.push_back(raw.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

std::string cgroup(std::int32_t pid) {
    std::istringstream lines(readFile(path(pid, "cgroup")));
    std::string line;
    std::string found;
    while (std::getline(lines, line)) {
        // "0::/path" is the unified hierarchy; else take the systemd named hierarchy.
        if (line.starts_with("0::")) return line.substr(3);
        // The 14 is the length of ":name=systemd:". This match is only remembered, since a unified
        // line further down still takes precedence.
        if (const auto pos = line.find(":name=systemd:"); pos != std::string::npos)
            found = line.substr(pos + 14);
    }
    return found;
}

std::string appIDFromUnit(std::string_view unit) {
    if (const auto slash = unit.rfind('/'); slash != std::string_view::npos) unit.remove_prefix(slash + 1);
    if (!unit.starts_with("app-")) return {};
    unit.remove_prefix(4);
    if (unit.ends_with(".scope")) {
        unit.remove_suffix(6);
        // The random part follows the last dash.
        const auto dash = unit.rfind('-');
        if (dash == std::string_view::npos) return {};
        unit = unit.substr(0, dash);
    } else if (unit.ends_with(".service")) {
        unit.remove_suffix(8);
        if (const auto at = unit.rfind('@'); at != std::string_view::npos) unit = unit.substr(0, at);
    } else {
        return {};
    }
    // Dashes inside the ID are escaped, so the last dash ends the launcher's part.
    if (const auto dash = unit.rfind('-'); dash != std::string_view::npos) unit.remove_prefix(dash + 1);
    return unescapeUnitName(unit);
}

std::vector<std::string> programNames(std::int32_t pid) {
    std::vector<std::string> names;
    // Keeps the order of first appearance, which callers rely on as a ranking, and drops
    // duplicates.
    const auto add = [&names](const std::string& name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    add(shortName(pid));
    add(baseName(executable(pid)));
    const std::vector<std::string> args = arguments(pid);
    if (!args.empty()) {
        const std::string first = baseName(args[0]);
        add(first);
        // The executable is checked too, because a program can set its first argument to anything.
        // For `python3 -u /opt/foo/run.py` this adds "run.py"; after -c comes code rather than a
        // script, so the search stops there.
        if (isInterpreter(first) || isInterpreter(baseName(executable(pid)))) {
            // The script: the first argument that is not an option.
            for (std::size_t i = 1; i < args.size() && args[i] != "-c"; ++i) {
                if (!args[i].starts_with("-")) {
                    add(baseName(args[i]));
                    break;
                }
            }
        }
    }
    return names;
}

std::int32_t unitLeader(std::int32_t pid) {
    const std::string group = cgroup(pid);
    std::int32_t leader = pid;
    // A process without a known group is its own leader. The bound of 64 steps ends the walk even
    // if processes change while it runs.
    for (int depth = 0; depth < 64 && !group.empty(); ++depth) {
        const auto up = parent(leader);
        // Stops below pid 1 and at the first parent in another group: from 900 with parent 850 in
        // the same group, whose own parent is 1, the leader is 850.
        if (!up || *up <= 1 || cgroup(*up) != group) break;
        leader = *up;
    }
    return leader;
}

} // namespace fw::proc
