/*
 * Answers lookups from the handlers table and writes accepted changes back to it, so the next
 * lookup sees them.
 */
#include "platform/fake/FakeDefaultHandler.h"

namespace fw {

std::optional<SchemeHandler> FakeDefaultHandler::handlerFor(const std::string& scheme) {
    const auto found = handlers.find(scheme);
    if (found == handlers.end()) return std::nullopt;
    return found->second;
}

bool FakeDefaultHandler::setHandler(const std::string& scheme, const std::string& desktopId) {
    // Logged before the refusal check, so refused changes show up in the record too.
    requests.emplace_back(scheme, desktopId);
    if (refusedSchemes.contains(scheme)) return false;
    const auto name = names.find(desktopId);
    handlers[scheme] = SchemeHandler{desktopId, name == names.end() ? desktopId : name->second};
    return true;
}

} // namespace fw
