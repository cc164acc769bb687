#pragma once

#include <QObject>

namespace fw {

// Whether the desktop asks applications for dark colours, followed while the program runs.
// The picker's `system` theme and the settings preview both read it, so they always agree.
class ColorScheme : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ColorScheme() override;

    virtual bool isDark() const = 0;

signals:
    // The answer changed; `dark` is the new one.
    void changed(bool dark);
};

} // namespace fw
