/*
 * Gives the browser tests a way to build applications and search entries, and prints styles
 * legibly when a comparison fails.
 */
#pragma once

#include "core/browsers/InstalledApp.h"
#include "core/model/AppConfig.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fw {

// Readable failure messages for styles.
inline void PrintTo(const EntryStyle& s, std::ostream* os) {
    *os << "{" << s.label << ", " << s.mono << ", " << s.colorHex << ", avatar " << s.avatar << ", icon "
        << storedString(s.iconMode) << (s.imageFile ? ", image " + *s.imageFile : std::string()) << "}";
}

} // namespace fw

namespace fw::testing {

// The id doubles as the name, so tests can tell it from a catalog name.
inline InstalledApp app(const std::string& id) {
    return {id, "/usr/share/applications/" + id + ".desktop", id};
}

inline std::vector<std::string> ids(const std::vector<Entry>& entries) {
    std::vector<std::string> result;
    for (const Entry& e : entries) result.push_back(e.id);
    return result;
}

// The reference points into the vector, which must outlive it; an unknown id throws and fails the
// test.
inline const Entry& byID(const std::vector<Entry>& entries, const std::string& id) {
    for (const Entry& e : entries) {
        if (e.id == id) return e;
    }
    throw std::out_of_range(id);
}

} // namespace fw::testing
