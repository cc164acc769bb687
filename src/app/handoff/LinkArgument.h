#pragma once

#include <optional>
#include <string>

namespace fw::handoff {

// The link a command-line word opens, read the way browsers read their arguments: an http,
// https or file link as written (scheme in any case), a path to an existing file as its file
// link (relative paths resolved against `workingDirectory`), and nothing for any other word.
std::optional<std::string> linkArgument(const std::string& word, const std::string& workingDirectory);

// Only the links written with a scheme; a bare word that names a file needs the full program,
// which tells commands from files.
std::optional<std::string> schemeLink(const std::string& word);

// "file://" and the absolute path, percent-encoded where a URI path may not hold a byte as is.
std::string fileUri(const std::string& absolutePath);

} // namespace fw::handoff
