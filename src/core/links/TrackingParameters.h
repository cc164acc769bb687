#pragma once

#include <string>
#include <string_view>

namespace fw::TrackingParameters {

// Whether a query parameter with this name only tracks the click (utm_*, fbclid, gclid, ...).
// ASCII letter case is ignored.
bool isTracking(std::string_view name);

// `url` without its tracking query parameters. The other parameters keep their order, spelling
// and encoding, and the fragment stays; empty "&&" gaps close up and the "?" goes when no
// parameter is left. A link with nothing to remove, or not http(s), comes back unchanged.
std::string removed(std::string_view url);

} // namespace fw::TrackingParameters
