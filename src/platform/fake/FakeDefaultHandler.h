#pragma once

#include "platform/api/DefaultHandler.h"

#include <map>
#include <set>
#include <vector>

namespace fw {

// Scripted default handlers: a table of scheme → handler, schemes that refuse changes,
// and a record of every change asked for, in order.
class FakeDefaultHandler final : public DefaultHandler {
public:
    std::map<std::string, SchemeHandler> handlers;
    // Names shown for desktop IDs a change installs (the ID itself when missing).
    std::map<std::string, std::string> names;
    std::set<std::string> refusedSchemes;
    std::vector<std::pair<std::string, std::string>> requests;

    std::optional<SchemeHandler> handlerFor(const std::string& scheme) override;
    bool setHandler(const std::string& scheme, const std::string& desktopId) override;
};

} // namespace fw
