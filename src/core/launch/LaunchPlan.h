#pragma once

#include "core/model/AppConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace fw {

// How a link is opened in an entry, and the command line shown for it.
struct LaunchPlan {
    enum class Kind {
        // Open the link with the entry's application.
        workspace,
        // Start the entry's application with exactly `arguments` (the link last).
        withArguments,
        // Open a new Safari window on the link by script; the plain open when that fails.
        safariScript,
    };

    Kind kind = Kind::workspace;
    // Only for `withArguments`: the complete argument list, the link last.
    std::vector<std::string> arguments;
    // The launch written as a shell-style command line, for display only; never executed.
    std::string display;

    bool operator==(const LaunchPlan&) const = default;
};

// "workspace", "withArguments", "safariScript".
std::string_view kindName(LaunchPlan::Kind kind);

// How `display` is written: the other system's open command, or what really runs on Linux.
struct LaunchDisplay {
    enum class Form { macOS, linux };

#ifdef __APPLE__
    Form form = Form::macOS;
#else
    Form form = Form::linux;
#endif
    // Linux: the program words of the entry's desktop file (its Exec without field codes),
    // e.g. "chromium" or "flatpak run --command=chromium org.chromium.Chromium". When empty the
    // application name stands in.
    std::string program;
};

// The plan for opening `url` in `entry`, in a new window when `newWindow` (for the entries
// that have one). Profile directories, names and flags are single arguments, never quoted.
LaunchPlan launchPlan(const Entry& entry, std::string_view url, bool newWindow,
                      const LaunchDisplay& display = {});

// The application's name: the last component of `appPath` without its extension.
std::string applicationName(std::string_view appPath);

// `word` as a shell would need it to read one word: unchanged when it holds only safe
// characters, else in single quotes.
std::string shellQuoted(std::string_view word);

} // namespace fw
