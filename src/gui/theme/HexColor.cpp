#include "gui/theme/HexColor.h"

#include <charconv>

namespace fw {

std::uint32_t hexRgb(std::string_view text) {
    while (!text.empty() && text.front() == '#') text.remove_prefix(1);
    while (!text.empty() && text.back() == '#') text.remove_suffix(1);
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // The whole rest must be hexadecimal and fit 32 bits; a sign or junk makes it black.
    if (text.empty() || text.front() == '+' || text.front() == '-') return 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
    if (ec != std::errc() || ptr != end) return 0;
    return value & 0xFFFFFFu;
}

QColor hexColor(std::string_view text) {
    const std::uint32_t rgb = hexRgb(text);
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

} // namespace fw
