#pragma once

#include <cstdint>

struct xcb_connection_t;

namespace fw {

// The toolkit's own connection to the X server; null on other platforms (offscreen, Wayland).
xcb_connection_t* toolkitX11Connection();

// The atom of `name`, interned if needed; 0 (None) when the server does not answer.
std::uint32_t x11Atom(xcb_connection_t* connection, const char* name);

} // namespace fw
