#pragma once

#include <string>

namespace fw {

// The outcome of reading a browser's profile list.
struct ProfileData {
    enum class Status {
        found,   // `bytes` holds the whole file
        blocked, // the system refused to let us read it
        missing, // anything else: unknown browser, no profile folder, no file, not readable
    };

    Status status = Status::missing;
    std::string bytes;

    static ProfileData found(std::string bytes) { return {Status::found, std::move(bytes)}; }
    static ProfileData blocked() { return {Status::blocked, {}}; }
    static ProfileData missing() { return {Status::missing, {}}; }

    bool operator==(const ProfileData&) const = default;
};

} // namespace fw
