/*
 * Keeps the clicked text, the unwrapped destination and the address to open side by side.
 */
#include "core/links/OutgoingLink.h"

#include "core/links/LinkWrappers.h"
#include "core/links/TrackingParameters.h"

namespace fw {

OutgoingLink outgoingLink(std::string_view url, const LinkOptions& options) {
    OutgoingLink link;
    link.clicked = std::string(url);
    link.destination = LinkWrappers::destination(url);
    link.opened = options.openDestination && link.destination ? *link.destination : link.clicked;
    // Runs last, so with both options on it cleans the destination, not the wrapper.
    if (options.removeTrackingParameters) link.opened = TrackingParameters::removed(link.opened);
    return link;
}

} // namespace fw
