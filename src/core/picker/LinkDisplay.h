#pragma once

#include <string>
#include <string_view>

namespace fw {

// A link split into the three pieces the picker header draws one after the other, the host
// emphasised. Concatenated they give the link as displayed: its text with a leading
// "https://" dropped.
struct LinkDisplay {
    std::string prefix;
    std::string host;
    std::string rest;

    static LinkDisplay of(std::string_view url);

    std::string text() const { return prefix + host + rest; }
    bool operator==(const LinkDisplay&) const = default;
};

} // namespace fw
