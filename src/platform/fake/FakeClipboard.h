#pragma once

#include "platform/api/Clipboard.h"

#include <vector>

namespace fw {

// A clipboard in memory that remembers every text put on it.
class FakeClipboard final : public Clipboard {
public:
    std::vector<std::string> written;

    void setText(const std::string& text) override { written.push_back(text); }
    std::string text() override { return written.empty() ? std::string() : written.back(); }
};

} // namespace fw
