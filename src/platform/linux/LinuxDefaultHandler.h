#pragma once

#include "platform/api/DefaultHandler.h"

namespace fw {

// Default scheme handlers through GIO: the user's mimeapps.list and the installed desktop entries.
class LinuxDefaultHandler final : public DefaultHandler {
public:
    std::optional<SchemeHandler> handlerFor(const std::string& scheme) override;
    bool setHandler(const std::string& scheme, const std::string& desktopId) override;
};

} // namespace fw
