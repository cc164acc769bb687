#pragma once

#include "core/browsers/InstalledApp.h"

#include <functional>

namespace fw {

class AppRegistry;
class Dialogs;

// Runs one discovery scan of the installed browsers.
using BrowserScanner = std::function<BrowserScan()>;

// What a store is given at creation.
struct StoreServices {
    // Every store with a scanner rescans at creation; one without (command-line editing) keeps
    // the entries as saved.
    BrowserScanner scan;
    // Optional: without them, adding an application and choosing an image change nothing.
    Dialogs* dialogs = nullptr;
    AppRegistry* apps = nullptr;
};

} // namespace fw
