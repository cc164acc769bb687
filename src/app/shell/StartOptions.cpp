/*
 * Turns the argument words into a StartOptions, in order, and stops at the first one that is
 * neither a known flag nor a link. On failure `error` holds the message, and `options` keeps what
 * was read before that word.
 */
#include "app/shell/StartOptions.h"

#include "app/handoff/LinkArgument.h"
#include "core/text/Printable.h"

#include <filesystem>

namespace fw {

bool StartOptions::parse(const std::vector<std::string>& args, StartOptions& options, std::string& error) {
    std::error_code noDirectory;
    const std::string workingDirectory = std::filesystem::current_path(noDirectory).string();
    for (const std::string& arg : args) {
        if (arg == "--at-login")
            options.atLogin = true;
        else if (arg == "--settings")
            options.showSettings = true;
        else if (arg == "--test-link")
            options.testLink = true;
        else if (arg == "--dbus-service")
            options.dbusService = true;
        else if (arg == "--make-default")
            options.makeDefault = true;
        else if (!arg.empty() && arg[0] == '-') {
            // This branch takes every remaining word with a leading dash, so a new flag has to be
            // tested above it.
            error = "unknown option \"" + printable(arg) + "\"";
            return false;
        } else if (auto link = handoff::linkArgument(arg, workingDirectory)) {
            // Flags and links may be mixed; links keep their order.
            options.links.push_back(std::move(*link));
        } else {
            error = "cannot open \"" + printable(arg) + "\"" +
                    ": not an http, https or file link, nor an existing file";
            return false;
        }
    }
    return true;
}

} // namespace fw
