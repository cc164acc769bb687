/*
 * Edits the entry list by id: changing, reordering, removing and restoring. Each operation hands a
 * function to editEntries, which runs it on a copy and saves only if the result differs, so an
 * unknown id needs no error handling.
 */
#include "services/store/ConfigStore.h"
#include "services/store/ListMoves.h"

#include <algorithm>

namespace fw {

void ConfigStore::updateEntry(const std::string& id, const std::function<void(Entry&)>& change) {
    editEntries([&](std::vector<Entry>& entries) {
        const auto found =
            std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.id == id; });
        if (found != entries.end()) change(*found);
    });
}

void ConfigStore::moveEntry(const std::string& id, const std::string& before) {
    editEntries([&](std::vector<Entry>& entries) { moveBefore(entries, id, before); });
}

void ConfigStore::moveEntry(const std::string& id, int by) {
    editEntries([&](std::vector<Entry>& entries) {
        // Only the entries the user sees take part; removed ones keep their places.
        std::vector<std::size_t> listed;
        // With A, removed B and C the positions are 0 and 2, so moving A by 1 gives C, B, A.
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!entries[i].isRemoved()) listed.push_back(i);
        swapBy(entries, listed, id, by);
    });
}

void ConfigStore::removeEntries(const std::set<std::string>& ids) {
    editEntries([&](std::vector<Entry>& entries) { entries = removing(entries, ids); });
    // Drops the rules that target the given ids, so none is left pointing at them. This is a
    // second change, with its own save and signal.
    editConfig([&](AppConfig& config) {
        std::erase_if(config.rules, [&](const Rule& rule) { return ids.contains(rule.targetID); });
    });
}

void ConfigStore::restoreRemovedEntries() {
    editEntries([](std::vector<Entry>& entries) {
        // Clears only the removal mark; order and visibility stay, and deleted rules don't return.
        for (Entry& entry : entries) entry.removed.reset();
    });
}

} // namespace fw
