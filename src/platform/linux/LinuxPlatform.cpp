#include "platform/linux/LinuxPlatform.h"

namespace fw {

LinuxPlatform::LinuxPlatform()
    : workspace_(apps_)
    , dialogs_(apps_) {}

LinuxPlatform::~LinuxPlatform() = default;

} // namespace fw
