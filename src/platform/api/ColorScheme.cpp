#include "platform/api/ColorScheme.h"

namespace fw {

ColorScheme::~ColorScheme() = default;

} // namespace fw
