#include "platform/api/Clipboard.h"

namespace fw {

Clipboard::~Clipboard() = default;

} // namespace fw
