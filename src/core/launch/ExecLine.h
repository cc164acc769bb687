#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Splits a desktop entry's Exec value (as read from the file, after the key file's own
// escapes \s \n \t \r \\ are undone) into the program and its arguments by the desktop-entry
// quoting rules, with every field code (%u, %U, %f, %F, %i, %c, %k, ...) dropped, "%%" read as
// "%", and Flatpak's file-forwarding markers (@@, @@u, @@f) dropped. An argument that held
// nothing but field codes disappears. None when the value is empty or a quote is left open.
std::optional<std::vector<std::string>> parseExecLine(std::string_view exec);

// The words joined by single spaces, each quoted only when a shell would need it.
std::string joinShellWords(const std::vector<std::string>& words);

} // namespace fw
