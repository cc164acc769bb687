#pragma once

#include <QColor>

#include <cstdint>
#include <string_view>

namespace fw {

// The 24-bit RGB value of a colour written as text: "#" stripped from both ends, the rest
// read as an unsigned 32-bit hexadecimal number. Anything that does not parse is 0 (black);
// bits above 23 are dropped.
std::uint32_t hexRgb(std::string_view text);

// The opaque sRGB colour of `text`, read as hexRgb does.
QColor hexColor(std::string_view text);

} // namespace fw
