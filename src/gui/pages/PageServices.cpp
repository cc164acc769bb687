/*
 * Fills the callbacks that pages use with calls to the platform's dialogs, workspace, application
 * registry and clipboard. The lambdas hold the platform by reference and the store and colour
 * scheme are plain pointers, so a copy of the result owns none of them and must not be used after
 * they are gone. Only the launcher is shared and kept alive by the copies.
 */
#include "gui/pages/PageServices.h"

#include "platform/api/Clipboard.h"
#include "platform/api/ColorScheme.h"
#include "platform/api/Dialogs.h"
#include "platform/api/Platform.h"
#include "services/launcher/Launcher.h"

#include <memory>

namespace fw {

PageServices pageServices(Platform& platform, ConfigStore* store, std::function<void()> testLink) {
    PageServices services;
    services.store = store;
    services.testLink = std::move(testLink);
    services.openAddress = [&platform](const std::string& address) {
        return platform.workspace().openAddress(address);
    };
    services.chooseApplication = [&platform]() -> std::optional<DesktopApp> {
        const std::optional<std::string> path = platform.dialogs().chooseApplication();
        // A cancelled dialog ends here; a chosen path is still looked up, as the dialog yields a
        // path and callers want a DesktopApp.
        if (!path) return std::nullopt;
        return platform.apps().find(*path);
    };
    services.chooseFile = [&platform](const std::string& folder, const std::string& message) {
        return platform.dialogs().chooseFile(folder, message);
    };
    services.runningApplications = [&platform] { return platform.workspace().runningApplications(); };
    services.applicationIcon = [&platform](const std::string& appPath) {
        return platform.workspace().applicationIcon(appPath);
    };
    services.copyText = [&platform](const std::string& text) { platform.clipboard().setText(text); };
    // One launcher for all copies of these services; what it was asked finishes only while one lives.
    auto launcher = std::make_shared<Launcher>(platform.workspace());
    services.launchDisplay = [launcher](const Entry& entry, const std::string& url) {
        // Takes only the plan's display text; open() is not called.
        return launcher->plan(entry, url, false).display;
    };
    services.openInEntry = [launcher](const Entry& entry, const std::string& url) {
        launcher->open(url, entry, false, [](const std::optional<std::string>&) {});
    };
    services.colorScheme = &platform.colorScheme();
    return services;
}

} // namespace fw
