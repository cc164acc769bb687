#include "platform/api/Workspace.h"

namespace fw {

Workspace::~Workspace() = default;

} // namespace fw
