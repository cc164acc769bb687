#pragma once

#include "platform/api/Clipboard.h"

namespace fw {

// The session's clipboard through the toolkit; needs a QGuiApplication.
class LinuxClipboard final : public Clipboard {
public:
    void setText(const std::string& text) override;
    std::string text() override;
};

} // namespace fw
