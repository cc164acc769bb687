#pragma once

#include "platform/api/AppRegistry.h"

#include <string>
#include <vector>

namespace fw {

// A scripted application registry: tests add desktop entries with the content types they
// handle, and every query answers from that list, in the order the entries were added.
class FakeAppRegistry final : public AppRegistry {
public:
    struct App {
        DesktopApp desktop;
        std::vector<std::string> contentTypes;
    };

    // Adds an entry, or replaces the one with the same ID.
    void add(DesktopApp app, std::vector<std::string> contentTypes = {});
    // Adds a browser: an entry that handles http and https links, at `path`.
    void addBrowser(const std::string& id, const std::string& path, const std::string& name = {});
    void remove(const std::string& id);
    void clear() { apps_.clear(); }

    std::vector<InstalledApp> handlers(const std::string& contentType) override;
    std::optional<DesktopApp> find(const std::string& idOrPath) override;
    std::vector<DesktopApp> visibleApps() override;

    // How many queries were answered, to check that callers cache or do not.
    int queries() const { return queries_; }

private:
    std::vector<App> apps_;
    int queries_ = 0;
};

} // namespace fw
