#pragma once

#include "core/browsers/InstalledApp.h"
#include "core/model/AppConfig.h"
#include "platform/api/AppRegistry.h"
#include "platform/api/Workspace.h"

#include <QIcon>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fw {

class ColorScheme;
class ConfigStore;
class Platform;

// What every settings page is given. Pages reach the system only through these, so a page test
// builds them from the fake platform (or sets single ones to scripted lambdas).
struct PageServices {
    // None while the window is drawn without a configuration; a page then shows its layout empty.
    ConfigStore* store = nullptr;
    // Opens the settings test link, as if clicked in another application.
    std::function<void()> testLink = [] {};
    // Opens a web or settings address with the desktop's handler; false when refused.
    std::function<bool(const std::string& address)> openAddress = [](const std::string&) { return false; };
    // Lets the user choose an installed application; none when cancelled or not a valid entry.
    std::function<std::optional<DesktopApp>()> chooseApplication = [] { return std::nullopt; };
    // Lets the user choose a file, starting in `folder`, with a message saying what to choose.
    std::function<std::optional<std::string>(const std::string& folder, const std::string& message)>
        chooseFile = [](const std::string&, const std::string&) { return std::nullopt; };
    // The running desktop applications, frontmost first; empty where the desktop does not tell.
    std::function<std::vector<RunningApp>()> runningApplications = [] { return std::vector<RunningApp>(); };
    // Puts text on the clipboard as plain text.
    std::function<void(const std::string& text)> copyText = [](const std::string&) {};
    // The folder that holds a browser's profile list, when it exists.
    std::function<std::optional<std::string>(const InstalledApp& app)> profileFolder =
        [](const InstalledApp&) { return std::optional<std::string>(); };
    // The command line shown for opening `url` in `entry` (never run).
    std::function<std::string(const Entry& entry, const std::string& url)> launchDisplay =
        [](const Entry&, const std::string&) { return std::string(); };
    // Opens `url` in `entry`, in its profile and not in a new window; the outcome is not reported.
    std::function<void(const Entry& entry, const std::string& url)> openInEntry = [](const Entry&,
                                                                                     const std::string&) {};
    // An application's icon by its desktop file's path; a null icon when it has none.
    std::function<QIcon(const std::string& appPath)> applicationIcon = [](const std::string&) {
        return QIcon();
    };
    // The desktop's light or dark choice, followed while the page shows; none: light.
    ColorScheme* colorScheme = nullptr;
};

// The services of a page backed by `platform`, which outlives them.
PageServices pageServices(Platform& platform, ConfigStore* store, std::function<void()> testLink);

} // namespace fw
