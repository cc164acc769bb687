#pragma once

#include "core/model/AppConfig.h"

#include <string>

namespace fw::test {

// An entry of the application at `path` that launches with `mode`.
inline Entry launchEntry(const std::string& path, LaunchMode mode,
                         BrowserFamily family = BrowserFamily::chromium) {
    Entry e;
    e.id = "entry";
    e.appPath = path;
    e.browserName = "Browser";
    e.family = family;
    e.launchMode = std::move(mode);
    return e;
}

} // namespace fw::test
