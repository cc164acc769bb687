#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// A 128-bit identifier written in its canonical 8-4-4-4-12 form.
struct Uuid {
    std::array<std::uint8_t, 16> bytes{};

    // Reads the canonical 36-character text; letters may be in either case.
    static std::optional<Uuid> parse(std::string_view text);
    // A fresh random (version 4) identifier.
    static Uuid random();

    // Canonical text with upper-case letters.
    std::string toString() const;

    auto operator<=>(const Uuid&) const = default;
};

} // namespace fw
