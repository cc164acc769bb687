/*
 * Reads a profile list whole through POSIX calls and reports a failure as an errno value. The
 * file's type is checked on the open descriptor, not on the path, so what was checked is what gets
 * read.
 */
#include "services/discovery/ProfileFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

FileRead failed(int error) { return {false, error, {}}; }

} // namespace

FileRead readRegularFile(const std::string& path) {
    // With O_NONBLOCK, opening a FIFO that has no writer returns at once instead of waiting for
    // one.
    const Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (file.fd < 0) return failed(errno);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return failed(errno);
    if (S_ISDIR(info.st_mode)) return failed(EISDIR);
    if (!S_ISREG(info.st_mode)) return failed(EINVAL);

    FileRead result{true, 0, {}};
    // The size is a hint: the loop reads until end of file.
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            return failed(errno);
        }
        result.bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return result;
}

bool pathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace fw
