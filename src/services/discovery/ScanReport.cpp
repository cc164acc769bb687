/*
 * Turns a finished browser scan into JSON for programs or into indented text for people, both in
 * scan order. The text form writes a heading whenever the bundle ID changes from one entry to the
 * next, so it relies on a browser's entries standing side by side. Each entry line ends with its
 * launch mode in the words of describeLaunch().
 */
#include "services/discovery/ScanReport.h"

#include "core/config/ConfigJson.h"
#include "core/text/Printable.h"

#include <algorithm>
#include <sstream>

namespace fw {

nlohmann::json scanJson(const BrowserScan& scan) {
    nlohmann::json entries = nlohmann::json::array();
    for (const Entry& entry : scan.entries) entries.push_back(toJson(entry));
    nlohmann::json blocked = nlohmann::json::array();
    for (const InstalledApp& app : scan.blocked)
        blocked.push_back({{"bundleID", app.bundleID}, {"path", app.path}, {"name", app.name}});
    return {{"entries", std::move(entries)}, {"blocked", std::move(blocked)}};
}

std::string describeLaunch(const LaunchMode& mode) {
    switch (mode.kind) {
    case LaunchMode::Kind::plain:
        return "plain";
    case LaunchMode::Kind::chromiumProfile:
        return "profile folder " + mode.payload;
    case LaunchMode::Kind::firefoxProfile:
        return "profile " + mode.payload;
    case LaunchMode::Kind::flag:
        return "flag " + mode.payload;
    case LaunchMode::Kind::firefoxProfileFolder:
        return "profile group folder " + mode.payload;
    }
    // The switch has no default, so a compiler can warn when a new kind is left out; such a value
    // would give empty text.
    return {};
}

std::string scanText(const BrowserScan& scan) {
    if (scan.entries.empty()) return "No known browser is installed.\n";
    std::ostringstream out;
    const std::string* current = nullptr;
    for (const Entry& entry : scan.entries) {
        if (!current || *current != entry.bundleID) {
            // Points into the scan, which outlives the loop. Entries with IDs a, a, b give two
            // headings, with a blank line before the second.
            current = &entry.bundleID;
            if (&entry != &scan.entries.front()) out << '\n';
            const bool blocked =
                std::any_of(scan.blocked.begin(), scan.blocked.end(),
                            [&](const InstalledApp& app) { return app.bundleID == *current; });
            out << printable(entry.browserName) << " (" << printable(entry.bundleID) << ") "
                << printable(entry.appPath) << (blocked ? "  [profile list blocked]" : "") << '\n';
        }
        out << "  " << printable(entry.id) << "\n    label \"" << printable(entry.style.label) << '"';
        if (entry.profileName) out << ", profile \"" << printable(*entry.profileName) << '"';
        out << ", " << printable(describeLaunch(entry.launchMode)) << ", "
            << (entry.isVisible ? "shown" : "hidden") << '\n';
    }
    return out.str();
}

} // namespace fw
