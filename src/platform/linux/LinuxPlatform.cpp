/*
 * Assembles the Linux services around one application registry, shared by workspace and dialogs,
 * and creates the colour scheme on first request.
 */
#include "platform/linux/LinuxPlatform.h"

#include "platform/linux/PortalColorScheme.h"

namespace fw {

LinuxPlatform::LinuxPlatform()
    : workspace_(apps_)
    , dialogs_(apps_) {}

LinuxPlatform::~LinuxPlatform() = default;

ColorScheme& LinuxPlatform::colorScheme() {
    if (!colorScheme_) colorScheme_ = std::make_unique<PortalColorScheme>(QDBusConnection::sessionBus());
    return *colorScheme_;
}

} // namespace fw
