#pragma once

#include "core/browsers/ProfileReaders.h"

#include <string>
#include <vector>

namespace fw {

// What one profile-group store held: its rows, or why it could not be read.
struct GroupStoreRead {
    bool ok = false;
    std::vector<FirefoxGroupProfile> profiles;
    std::string error;
};

// The `Profiles` table of a Firefox profile-group store ("Profile Groups/<StoreID>.sqlite"),
// read through SQLite, read-only and without creating anything. Firefox may hold the file open
// and write to it meanwhile: a lock is waited for briefly, then the read gives up.
GroupStoreRead readGroupStore(const std::string& path);

} // namespace fw
