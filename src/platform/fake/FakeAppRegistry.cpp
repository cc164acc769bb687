/*
 * Keeps a scripted list of applications in memory and answers registry queries from it. add(),
 * addBrowser() and remove() edit the list, while handlers(), find() and visibleApps() read it and
 * each add one to a shared query count, even when nothing matches.
 */
#include "platform/fake/FakeAppRegistry.h"

#include <algorithm>

namespace fw {

// IDs stay unique: adding a known ID replaces its entry in place, so its position in the
// handlers() order is kept.
void FakeAppRegistry::add(DesktopApp app, std::vector<std::string> contentTypes) {
    App entry{std::move(app), std::move(contentTypes)};
    for (App& existing : apps_) {
        if (existing.desktop.id == entry.desktop.id) {
            existing = std::move(entry);
            return;
        }
    }
    apps_.push_back(std::move(entry));
}

void FakeAppRegistry::addBrowser(const std::string& id, const std::string& path, const std::string& name) {
    DesktopApp app;
    app.id = id;
    app.path = path;
    app.name = name.empty() ? id : name;
    app.exec = id + " %U";
    app.icon = id;
    add(std::move(app), {"x-scheme-handler/http", "x-scheme-handler/https", "text/html"});
}

void FakeAppRegistry::remove(const std::string& id) {
    std::erase_if(apps_, [&](const App& app) { return app.desktop.id == id; });
}

std::vector<InstalledApp> FakeAppRegistry::handlers(const std::string& contentType) {
    ++queries_;
    std::vector<InstalledApp> result;
    for (const App& app : apps_) {
        if (std::find(app.contentTypes.begin(), app.contentTypes.end(), contentType) !=
            app.contentTypes.end())
            result.push_back({app.desktop.id, app.desktop.path, app.desktop.id});
    }
    return result;
}

std::optional<DesktopApp> FakeAppRegistry::find(const std::string& idOrPath) {
    ++queries_;
    std::string id = idOrPath;
    // Cuts the eight characters of ".desktop", so "firefox.desktop" is looked up as "firefox". An
    // absolute path keeps its suffix, because it is compared whole with the stored path.
    if (id.ends_with(".desktop") && id.front() != '/') id.resize(id.size() - 8);
    for (const App& app : apps_)
        if (app.desktop.id == id || app.desktop.path == idOrPath) return app.desktop;
    return std::nullopt;
}

std::vector<DesktopApp> FakeAppRegistry::visibleApps() {
    ++queries_;
    std::vector<DesktopApp> result;
    for (const App& app : apps_)
        if (!app.desktop.noDisplay) result.push_back(app.desktop);
    // Names compare bytewise, so "Zed" sorts before "apple"; equal names keep the order they were
    // added in.
    std::stable_sort(result.begin(), result.end(),
                     [](const DesktopApp& a, const DesktopApp& b) { return a.name < b.name; });
    return result;
}

} // namespace fw
