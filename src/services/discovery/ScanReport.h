#pragma once

#include "core/browsers/InstalledApp.h"

#include <nlohmann/json.hpp>
#include <string>

namespace fw {

// A scan as data: {"entries": [...], "blocked": [{"bundleID", "path", "name"}, ...]}, the
// entries in the configuration file's form, in scan order.
nlohmann::json scanJson(const BrowserScan& scan);

// A scan for people: one block per installed browser with its entries, blocked ones marked.
std::string scanText(const BrowserScan& scan);

// How an entry starts its browser, in words: "plain", "profile folder Default", ...
std::string describeLaunch(const LaunchMode& mode);

} // namespace fw
