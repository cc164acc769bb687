/*
 * Implements "config check": it reads the whole file, hands the bytes to readConfig and prints ok
 * or the reason for failure. Problems with the file and with its content both give status 1.
 */
#include "app/cli/ArgParser.h"
#include "app/cli/Commands.h"
#include "app/cli/ConfigPath.h"
#include "core/config/ConfigJson.h"
#include "core/text/Printable.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fw::cli {

namespace {

namespace fs = std::filesystem;

// Exactly one of the two is meaningful; an empty file still has `bytes`, holding an empty string.
struct FileBytes {
    std::optional<std::string> bytes;
    std::string error; // "<path>: <reason>" when bytes is empty
};

// Reads the whole file; opens nothing for writing.
FileBytes readWholeFile(const fs::path& path) {
    std::error_code ignored;
    // On Linux opening a directory for reading can succeed and only the read fails, so directories
    // are turned away first with the system's own wording.
    if (fs::is_directory(path, ignored))
        return {std::nullopt, printable(path.string()) + ": " + std::strerror(EISDIR)};
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // errno is copied at once, because building the message may call functions that change it.
        const int error = errno;
        return {std::nullopt, printable(path.string()) + ": " + std::strerror(error)};
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad()) return {std::nullopt, printable(path.string()) + ": read failed"};
    return {bytes.str(), {}};
}

int check(const Args& args, Io& io) {
    const ArgParser parser(args, {}, {});
    parser.expectPositionals(0, 1);
    const bool named = !parser.positionals().empty();
    const fs::path path = named ? fs::path(parser.positionals().front()) : defaultConfigPath();

    // Without a file the program runs on the default configuration, which is valid.
    std::error_code statusError;
    // symlink_status looks at the link itself, so a default path that is a dangling link does not
    // count as missing and goes on to be reported as unreadable. A file named by the user skips
    // this exception and has to exist.
    const fs::file_status status = fs::symlink_status(path, statusError);
    if (!named && status.type() == fs::file_type::not_found) {
        io.out << "ok\n";
        return 0;
    }

    const FileBytes file = readWholeFile(path);
    if (!file.bytes) {
        io.err << file.error << '\n';
        return 1;
    }
    const ConfigReadResult read = readConfig(*file.bytes);
    if (!read) {
        io.err << read.error << '\n';
        return 1;
    }
    io.out << "ok\n";
    return 0;
}

} // namespace

Command configCheckCommand() {
    return {"config check", "[FILE]",
            "Check that a configuration file reads: prints ok, or where and why it does not "
            "(FILE defaults to $XDG_CONFIG_HOME/Forkwright/config.json; a missing default file is fine)",
            check};
}

} // namespace fw::cli
