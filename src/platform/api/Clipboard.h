#pragma once

#include <string>

namespace fw {

// The desktop's clipboard, for copying links as plain text.
class Clipboard {
public:
    virtual ~Clipboard();

    // Replaces the clipboard's contents with `text` as plain text.
    virtual void setText(const std::string& text) = 0;
    virtual std::string text() = 0;
};

} // namespace fw
