#include "platform/api/AppRegistry.h"

namespace fw {

AppRegistry::~AppRegistry() = default;

} // namespace fw
