#pragma once

#include "platform/api/AppRegistry.h"

#include <vector>

namespace fw {

// Sorts applications by name the way the user's language sorts them (case-insensitive, numbers
// by value); without a language (the C locale) in the common English order rather than by
// bytes, which would put "Émile" after "Zeta". Equal names keep their order.
void sortByName(std::vector<DesktopApp>& apps);

} // namespace fw
