/*
 * Decides whether a command-line word opens as a link. A word with a scheme is settled by
 * schemeLink alone; any other word is looked up on disk as a path and, if it exists, encoded by
 * fileUri.
 */
#include "app/handoff/LinkArgument.h"

#include "app/handoff/HandoffRequest.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fw::handoff {

namespace {

std::string lowerScheme(const std::string& word) {
    std::string scheme = word.substr(0, word.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

} // namespace

std::optional<std::string> schemeLink(const std::string& word) {
    if (!hasUriScheme(word)) return std::nullopt;
    static constexpr std::array<const char*, 3> accepted = {"http", "https", "file"};
    const std::string scheme = lowerScheme(word);
    if (std::find(accepted.begin(), accepted.end(), scheme) == accepted.end()) return std::nullopt;
    return word;
}

std::optional<std::string> linkArgument(const std::string& word, const std::string& workingDirectory) {
    // A word with a scheme is never tried as a path: "mailto:x" gives nothing even when a file of
    // that name exists.
    if (hasUriScheme(word)) return schemeLink(word);
    if (word.empty() || word[0] == '-') return std::nullopt;
    const std::string path = word[0] == '/' ? word : workingDirectory + "/" + word;
    // With an error code, a failed lookup counts as "does not exist" instead of throwing.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    // Folds "." and ".." by text alone, without following symbolic links: "/home/a/../b.html"
    // becomes "/home/b.html".
    return fileUri(std::filesystem::path(path).lexically_normal().string());
}

std::string fileUri(const std::string& absolutePath) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    // Unsigned, because isalnum and the shift below need values from 0 to 255; a space (0x20)
    // becomes "%20".
    for (unsigned char c : absolutePath) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri.push_back(static_cast<char>(c));
        } else {
            uri.push_back('%');
            uri.push_back(hex[c >> 4]);
            uri.push_back(hex[c & 0x0F]);
        }
    }
    return uri;
}

} // namespace fw::handoff
