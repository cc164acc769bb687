/*
 * Replaces a file's content through a temporary file beside it and clears away temporaries whose
 * write never finished. A save follows links to the real target, fills and flushes the temporary,
 * renames it over the target, then flushes the folder. Writer and cleaner share one name prefix,
 * so the cleaner recognises what the writer creates.
 */
#include "services/store/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

// Reads errno when called, so it has to run before cleanup such as unlink can change the value.
std::string failure(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// write may take only part of the bytes; the loop drops that part and goes on with the rest.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// mkostemp creates files as 0600, so the mode is set explicitly: the existing target's, or for a
// new file what the umask leaves, e.g. 0644 under 022. umask() reports the old mask only while
// setting another, hence the second call.
mode_t permissionsFor(const std::filesystem::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Makes the rename itself durable.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string temporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".";
}

} // namespace

std::filesystem::path resolveLinks(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    // A loop of links ends here; the write then fails on the last link name.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(current, error)) return current;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error) return current;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current;
}

std::optional<std::string> replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path target = resolveLinks(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string temporary = (folder / (temporaryPrefix(target) + "XXXXXX")).string();

    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return failure("cannot create a file in", folder);

    std::optional<std::string> error;
    if (::fchmod(fd, permissionsFor(target)) != 0) error = failure("cannot set permissions of", temporary);
    if (!error && !writeAll(fd, bytes)) error = failure("cannot write", temporary);
    // Comes before the rename, or a crash could leave the target's name on content that never
    // reached the disk.
    if (!error && ::fsync(fd) != 0) error = failure("cannot flush", temporary);
    if (::close(fd) != 0 && !error) error = failure("cannot close", temporary);
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = failure("cannot replace", target);
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    syncFolder(folder);
    return std::nullopt;
}

void removeStaleTemporaries(const std::filesystem::path& path, std::chrono::seconds age) {
    const std::filesystem::path target = resolveLinks(path);
    const std::string prefix = temporaryPrefix(target);
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(target.parent_path(), error)) {
        const std::string name = item.path().filename().string();
        // For config.json the prefix has 13 characters, so only names of exactly 19 match; the
        // last six are mkostemp's random part.
        if (!name.starts_with(prefix) || name.size() != prefix.size() + 6) continue;
        std::error_code itemError;
        const auto modified = item.last_write_time(itemError);
        if (!itemError && now - modified > age) std::filesystem::remove(item.path(), itemError);
    }
}

} // namespace fw
