#include "services/store/ConfigFile.h"

#include "core/config/ConfigJson.h"
#include "services/store/AtomicFile.h"
#include "services/store/ConfigLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace fw {

ConfigFileBytes readConfigFileBytes(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {errno != ENOENT, std::nullopt, errno};
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return {true, std::nullopt, error};
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return {true, std::move(bytes), 0};
}

void setConfigFileAside(const std::filesystem::path& folder, const std::optional<std::string>& bytes) {
    const std::filesystem::path file = folder / kConfigFileName;
    const std::filesystem::path backup = folder / kUnreadableFileName;
    std::error_code error;
    // A linked file lives elsewhere (a dotfile manager's folder): keep the link and copy the
    // bad content aside; the next save replaces the file the link points to.
    if (bytes && std::filesystem::is_symlink(file, error)) {
        std::filesystem::remove(backup, error);
        replaceFileAtomically(backup, *bytes);
        return;
    }
    std::filesystem::remove(backup, error);
    std::filesystem::rename(file, backup, error);
}

AppConfig loadConfigFile(const std::filesystem::path& folder, std::optional<std::string>* goodBytes) {
    const std::filesystem::path file = folder / kConfigFileName;
    const ConfigFileBytes read = readConfigFileBytes(file);
    if (!read.exists) return AppConfig{};

    if (!read.bytes) {
        // Saving over a file that could not be read would lose whatever it holds.
        qCWarning(lcConfig, "cannot read %s (%s); set aside as %s", file.c_str(), std::strerror(read.error),
                  kUnreadableFileName);
    } else if (ConfigReadResult result = readConfig(*read.bytes)) {
        if (goodBytes) *goodBytes = *read.bytes;
        return std::move(*result.config);
    }
    setConfigFileAside(folder, read.bytes);
    return AppConfig{};
}

} // namespace fw
