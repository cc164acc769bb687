#pragma once

#include "platform/api/ColorScheme.h"

namespace fw {

// A colour scheme a test sets; changing it tells the listeners, like the desktop would.
class FakeColorScheme final : public ColorScheme {
    Q_OBJECT
public:
    bool isDark() const override { return dark_; }
    void setDark(bool dark) {
        if (dark == dark_) return;
        dark_ = dark;
        emit changed(dark);
    }

private:
    bool dark_ = false;
};

} // namespace fw
