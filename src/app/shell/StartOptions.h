#pragma once

#include <string>
#include <vector>

namespace fw {

// How the running program was started.
struct StartOptions {
    bool atLogin = false;      // --at-login: started by the desktop session
    bool showSettings = false; // --settings
    bool testLink = false;     // --test-link
    bool makeDefault = false;  // --make-default
    bool dbusService = false;  // --dbus-service: started by the session bus for a request that follows
    // http, https and file links; paths to existing files given as their file links.
    std::vector<std::string> links;

    // A command that does its job and exits (--make-default on its own); every other start runs
    // the program.
    bool isCommand() const {
        return makeDefault && !atLogin && !showSettings && !testLink && !dbusService && links.empty();
    }

    // Reads the program's arguments (without the program name); false on an unknown option or
    // a word that is not a link.
    static bool parse(const std::vector<std::string>& args, StartOptions& options, std::string& error);
};

} // namespace fw
