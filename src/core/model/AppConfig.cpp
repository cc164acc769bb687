/*
 * Looks up entries and derives new lists from them; the inputs are never modified, so a caller has
 * to store the returned copy for a change to take effect.
 */
#include "core/model/AppConfig.h"

#include <algorithm>

namespace fw {

std::string Entry::fullName() const {
    if (!profileName) return browserName;
    return browserName + " \u00B7 " + *profileName;
}

const Entry* findEntry(const AppConfig& config, std::string_view id) {
    const auto found = std::find_if(config.entries.begin(), config.entries.end(),
                                    [&](const Entry& entry) { return entry.id == id; });
    // Points into the config's own vector, so it is valid only until the entries are changed or
    // the config goes away.
    return found == config.entries.end() ? nullptr : &*found;
}

std::optional<IconMode> uniformIconMode(const std::vector<Entry>& entries) {
    std::optional<IconMode> found;
    for (const Entry& entry : entries) {
        const IconMode mode = entry.style.iconMode;
        // Image entries have no say here, and a list of nothing else gives none.
        if (mode == IconMode::image) continue;
        if (found && *found != mode) return std::nullopt;
        found = mode;
    }
    return found;
}

std::vector<Entry> settingIconMode(const std::vector<Entry>& entries, IconMode mode) {
    std::vector<Entry> result = entries;
    for (Entry& entry : result)
        if (entry.style.iconMode != IconMode::image) entry.style.iconMode = mode;
    return result;
}

std::map<std::string, int> numberKeys(const std::vector<Entry>& entries) {
    std::map<std::string, int> keys;
    int counter = 1;
    for (const Entry& entry : entries) {
        if (counter >= 10) break;
        if (!entry.isVisible) continue;
        // Hidden entries use up no number: visible, hidden, visible gives 1 and 2. A repeated id
        // keeps its first number.
        keys.emplace(entry.id, counter++);
    }
    return keys;
}

std::vector<Entry> removing(const std::vector<Entry>& entries, const std::set<std::string>& ids) {
    std::vector<Entry> result;
    result.reserve(entries.size());
    for (const Entry& entry : entries) {
        // Ids that match no entry have no effect.
        if (!ids.contains(entry.id)) {
            result.push_back(entry);
        } else if (!entry.isCustom) {
            Entry marked = entry;
            marked.removed = true;
            result.push_back(std::move(marked));
        }
    }
    return result;
}

} // namespace fw
