#pragma once

#include <string>
#include <vector>

namespace fw {

// Joins UTF-8 items the way the locale writes an "and" list: "A", "A and B", "A, B and C" in
// British English. `locale` is an ICU locale id ("en_GB", "de"); empty means the process's
// default locale. No items give "".
std::string andList(const std::vector<std::string>& items, const std::string& locale = {});

} // namespace fw
