#include "app/shell/StartOptions.h"

namespace fw {

bool StartOptions::parse(const std::vector<std::string>& args, StartOptions& options, std::string& error) {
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
            error = "unknown option " + arg;
            return false;
        } else
            options.links.push_back(arg);
    }
    return true;
}

} // namespace fw
