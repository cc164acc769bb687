#pragma once

#include <optional>
#include <string>

namespace fw {

// The outcome of routing one link.
struct RouteDecision {
    enum class Kind { openEntry, showPicker };

    Kind kind = Kind::showPicker;
    // openEntry: the entry to open in; showPicker: the entry to preselect, if any.
    std::optional<std::string> entryID;

    static RouteDecision openEntry(std::string id) { return {Kind::openEntry, std::move(id)}; }
    static RouteDecision showPicker(std::optional<std::string> preselectedID = std::nullopt) {
        return {Kind::showPicker, std::move(preselectedID)};
    }

    bool operator==(const RouteDecision&) const = default;
};

} // namespace fw
