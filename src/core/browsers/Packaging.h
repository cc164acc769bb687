#pragma once

#include "core/model/AppConfig.h"

#include <optional>
#include <string>
#include <string_view>

namespace fw::BrowserCatalog {

enum class Packaging { native, flatpak, snap };

// How the application with desktop ID `desktopID`, found at `appPath`, is installed: by the
// folder Flatpak or snapd exports its desktop entry to, else by the form of a catalog row's
// sandboxed IDs ("<snap>_<app>", a reverse-DNS Flatpak ID).
Packaging packagingOf(std::string_view desktopID, std::string_view appPath);

// "Flatpak" or "Snap"; none for a native install.
std::optional<std::string> packagingName(Packaging packaging);

// The line under an entry's label in the picker and on the Browsers page: its full name, and
// for a sandboxed install its packaging, so one browser installed twice tells apart.
std::string entrySubtitle(const Entry& entry);

} // namespace fw::BrowserCatalog
