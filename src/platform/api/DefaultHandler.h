#pragma once

#include <optional>
#include <string>

namespace fw {

// The application the system hands links of a URL scheme to.
struct SchemeHandler {
    std::string desktopId; // desktop-file ID, without ".desktop"
    std::string name;      // the entry's display name

    bool operator==(const SchemeHandler&) const = default;
};

// The system's default handlers of URL schemes (x-scheme-handler/<scheme> on Linux).
class DefaultHandler {
public:
    virtual ~DefaultHandler();

    // The application that would open a link of `scheme`, or none.
    virtual std::optional<SchemeHandler> handlerFor(const std::string& scheme) = 0;
    // Makes `desktopId` the default for `scheme`. False when the system refused.
    virtual bool setHandler(const std::string& scheme, const std::string& desktopId) = 0;
};

} // namespace fw
