/*
 * Compares the desktop IDs of saved entries with those just scanned, groups the vanished and the
 * new ones by catalog row, and pairs them where each side has exactly one. For a pair it renames
 * the entries first and then the rules that pointed at them. Both vectors are changed in place;
 * the returned moves only report what was done.
 */
#include "core/browsers/InstallMoves.h"

#include "core/browsers/BrowserCatalog.h"

#include <algorithm>
#include <map>
#include <set>

namespace fw::BrowserCatalog {

namespace {

// The part of an entry id after its desktop ID: "", "#Profile 1", "#private", ...
std::string idSuffix(const Entry& entry) {
    if (!entry.id.starts_with(entry.bundleID)) return "#";
    return entry.id.substr(entry.bundleID.size());
}

} // namespace

std::vector<InstallMove> followMovedInstalls(std::vector<Entry>& entries, std::vector<Rule>& rules,
                                             const std::vector<Entry>& scanned) {
    std::set<std::string> scannedApps;
    std::set<std::string> scannedIDs;
    for (const Entry& entry : scanned) {
        scannedApps.insert(entry.bundleID);
        scannedIDs.insert(entry.id);
    }
    // An application known only through a custom entry is left out, so it can neither count as
    // gone nor stop an install from counting as new.
    std::set<std::string> savedApps;
    for (const Entry& entry : entries)
        if (!entry.isCustom) savedApps.insert(entry.bundleID);

    // Per catalog row: installs whose entries are saved but no longer scanned, and installs
    // scanned for the first time.
    std::map<const Known*, std::vector<std::string>> gone;
    // Rows are matched by pointer, so two desktop IDs meet only when known() returns the same row
    // object for both.
    std::map<const Known*, std::vector<std::string>> arrived;
    for (const std::string& app : savedApps) {
        const Known* row = known(app);
        if (row && linuxInstall(*row, app) && !scannedApps.contains(app)) gone[row].push_back(app);
    }
    for (const std::string& app : scannedApps) {
        const Known* row = known(app);
        if (row && !savedApps.contains(app)) arrived[row].push_back(app);
    }

    std::vector<InstallMove> moves;
    for (const auto& [row, from] : gone) {
        const auto to = arrived.find(row);
        // Two candidates either way would be a guess.
        if (from.size() != 1 || to == arrived.end() || to->second.size() != 1) continue;
        InstallMove move{from.front(), to->second.front()};
        // Old id to new id, filled only for entries that really moved, so a rule can't be sent to
        // an entry that doesn't exist.
        std::map<std::string, std::string> renamed;
        for (Entry& entry : entries) {
            if (entry.isCustom || entry.bundleID != move.from) continue;
            const std::string newID = move.to + idSuffix(entry);
            // An entry without a scanned counterpart keeps its old id, and so do its rules; a move
            // can therefore be partial.
            if (!scannedIDs.contains(newID)) continue;
            renamed[entry.id] = newID;
            entry.id = newID;
            entry.bundleID = move.to;
            ++move.entries;
        }
        for (Rule& rule : rules) {
            if (const auto found = renamed.find(rule.targetID); found != renamed.end()) {
                rule.targetID = found->second;
                ++move.rules;
            }
        }
        // A pair in which no entry had a counterpart changed nothing and is not reported.
        if (move.entries > 0) moves.push_back(std::move(move));
    }
    return moves;
}

} // namespace fw::BrowserCatalog
