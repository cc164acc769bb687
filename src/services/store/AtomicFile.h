#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// The file a path finally names: symbolic links followed (relative targets resolved against the
// link's folder), even when the last target does not exist yet. The path itself when it is no link.
std::filesystem::path resolveLinks(const std::filesystem::path& path);

// Replaces the file `path` names with `bytes` so that a reader sees the old content or the new,
// never a mix: written to a temporary file beside the final target, flushed to disk, then renamed
// over it. A symbolic link stays a link; the file it points to is replaced. An existing file's
// permissions are kept. None on success, else what failed.
std::optional<std::string> replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Deletes the temporary files that replacing `path` left behind when the writing process died,
// once they are older than `age` (a younger one may be another process's save in progress).
void removeStaleTemporaries(const std::filesystem::path& path, std::chrono::seconds age);

} // namespace fw
