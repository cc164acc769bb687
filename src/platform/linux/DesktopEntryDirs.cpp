/*
 * Finds desktop files on disk and derives their IDs. The folder list from applicationDirs is in
 * precedence order, and desktopFiles walks it in that order, so the paths gathered under an ID
 * keep it. Passing the folders in another order changes which file comes first. desktopIdOf
 * applies the same path-to-ID rule to a single path.
 */
#include "platform/linux/DesktopEntryDirs.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>

namespace fw::desktop {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffix = ".desktop";

std::string envOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    // A variable set to the empty string counts as unset.
    return value && *value ? std::string(value) : fallback;
}

bool endsWithSuffix(const std::string& name) {
    // The name must be longer than the suffix, so a file called just ".desktop" is passed over.
    return name.size() > kSuffix.size() && name.ends_with(kSuffix);
}

// "kde4/konsole.desktop" below an applications folder has the ID "kde4-konsole".
std::string idFromRelative(const fs::path& relative) {
    // Callers check the suffix first; without it the subtraction below could wrap around or cut
    // into the name.
    std::string id = relative.generic_string();
    id.resize(id.size() - kSuffix.size());
    for (char& c : id)
        if (c == '/') c = '-';
    return id;
}

} // namespace

std::vector<std::string> applicationDirs() {
    const std::string home = envOr("HOME", "");
    std::vector<std::string> bases;
    // With neither variable set this adds an empty base, which the filter below drops.
    bases.push_back(envOr("XDG_DATA_HOME", home.empty() ? "" : home + "/.local/share"));
    const std::string dirs = envOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    std::size_t start = 0;
    // For "/a:/b" the pieces start at 0 and 3, and start then becomes 6, past the size of 5, which
    // ends the loop. A trailing colon gives one more, empty piece.
    while (start <= dirs.size()) {
        const std::size_t colon = std::min(dirs.find(':', start), dirs.size());
        bases.push_back(dirs.substr(start, colon - start));
        start = colon + 1;
    }
    std::vector<std::string> result;
    for (std::string& base : bases) {
        if (base.empty() || base.front() != '/') continue;
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        std::string dir = base + "/applications";
        bool seen = false;
        // The first occurrence stays, so a folder listed twice keeps its higher precedence.
        for (const std::string& known : result) seen = seen || known == dir;
        if (!seen) result.push_back(std::move(dir));
    }
    return result;
}

std::vector<DesktopIdFiles> desktopFiles(const std::vector<std::string>& dirs) {
    std::map<std::string, std::vector<std::string>> byId;
    for (const std::string& dir : dirs) {
        std::error_code error;
        // A folder that doesn't exist sets the error and skips the loop, and the walk goes on with
        // the next folder.
        fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            const fs::directory_entry& entry = *it;
            const std::string name = entry.path().filename().string();
            if (!endsWithSuffix(name)) continue;
            std::error_code statError;
            // Follows symbolic links, so a link to a regular file counts and a dangling one
            // doesn't.
            if (!entry.is_regular_file(statError)) continue;
            byId[idFromRelative(entry.path().lexically_relative(dir))].push_back(entry.path().string());
        }
    }
    std::vector<DesktopIdFiles> result;
    result.reserve(byId.size());
    for (auto& [id, paths] : byId) result.push_back({id, std::move(paths)});
    return result;
}

std::string desktopIdOf(const std::string& path, const std::vector<std::string>& dirs) {
    const fs::path file = fs::path(path).lexically_normal();
    for (const std::string& dir : dirs) {
        const fs::path relative = file.lexically_relative(dir);
        // A file outside the folder gives a relative path that begins with "..":
        // "/opt/foo.desktop" matches no applications folder under /usr and falls through to the
        // plain name "foo".
        if (!relative.empty() && *relative.begin() != ".." && endsWithSuffix(relative.string()))
            return idFromRelative(relative);
    }
    std::string name = file.filename().string();
    if (endsWithSuffix(name)) name.resize(name.size() - kSuffix.size());
    return name;
}

} // namespace fw::desktop
