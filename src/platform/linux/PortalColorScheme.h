#pragma once

#include "platform/api/ColorScheme.h"

#include <QDBusConnection>
#include <QVariant>

#include <optional>

class QDBusMessage;

namespace fw {

// The desktop's light or dark choice: the freedesktop settings portal's
// `org.freedesktop.appearance` `color-scheme` where a portal answers with a preference,
// otherwise Qt's own idea of the desktop's colours. Both are followed while the program runs.
class PortalColorScheme final : public ColorScheme {
    Q_OBJECT
public:
    // Asks the portal on `bus` without waiting; until it answers, Qt's idea holds.
    explicit PortalColorScheme(QDBusConnection bus, QObject* parent = nullptr);

    bool isDark() const override { return dark_; }

    // The portal's `color-scheme` value read as dark (1) or light (2); none for "no
    // preference" and anything unexpected. Nested variants (the older Read call) are unwrapped.
    static std::optional<bool> darkFromPortalValue(const QVariant& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // SettingChanged(group, key, value) from the portal.
    void settingChanged(const QDBusMessage& message);

private:
    void readPortal(const QString& method);
    void setPortalAnswer(std::optional<bool> dark);
    void update();

    QDBusConnection bus_;
    std::optional<bool> portal_;
    bool dark_ = false;
};

} // namespace fw
