#include "platform/api/Platform.h"

namespace fw {

Platform::~Platform() = default;

} // namespace fw
