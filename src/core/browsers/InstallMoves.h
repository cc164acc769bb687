#pragma once

#include "core/model/AppConfig.h"

#include <cstddef>
#include <string>
#include <vector>

namespace fw::BrowserCatalog {

// One browser that changed its packaging (say the distribution's package for its Flatpak): the
// desktop ID it was known under, the one it is found under now, and what followed it.
struct InstallMove {
    std::string from;
    std::string to;
    std::size_t entries = 0;
    std::size_t rules = 0;

    bool operator==(const InstallMove&) const = default;
};

// Lets the user's entries and rules follow a browser that moved from one install of a catalog
// row to another between two scans. A move is taken when the old desktop ID is no longer
// scanned, exactly one other install of the same row is scanned that no saved entry knows yet,
// and no other install of the row vanished with it. Each saved entry of the old install whose
// counterpart (same profile folder or name, private or guest window) is scanned takes the new
// install's id, keeping its order, style, visibility and removal; rules that targeted it
// target the new id. Custom entries and entries of other rows are never touched.
std::vector<InstallMove> followMovedInstalls(std::vector<Entry>& entries, std::vector<Rule>& rules,
                                             const std::vector<Entry>& scanned);

} // namespace fw::BrowserCatalog
