#pragma once

#include <string>

namespace fw {

// The whole content of a regular file, or the errno value that kept us from it. Never blocks
// on a FIFO or device that happens to carry the file's name.
struct FileRead {
    bool ok = false;
    int error = 0;
    std::string bytes;
};
FileRead readRegularFile(const std::string& path);

// Whether something exists at `path`, following links, as stat(2) sees it.
bool pathExists(const std::string& path);

} // namespace fw
