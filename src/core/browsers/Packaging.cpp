/*
 * Works out how an application was installed, trusting the folder of its desktop entry before the
 * form of its desktop ID, and turns the answer into the label that entrySubtitle() appends.
 */
#include "core/browsers/Packaging.h"

#include "core/browsers/BrowserCatalog.h"

#include <algorithm>

namespace fw::BrowserCatalog {

Packaging packagingOf(std::string_view desktopID, std::string_view appPath) {
    // System-wide and per-user Flatpak exports; snapd's own folder.
    if (appPath.find("/flatpak/exports/share/applications/") != std::string_view::npos)
        return Packaging::flatpak;
    if (appPath.find("/snapd/desktop/applications/") != std::string_view::npos) return Packaging::snap;
    const Known* row = known(desktopID);
    // The form of an ID counts only for Linux installs in the catalog, since other native
    // applications may use dots or underscores too.
    if (!row || !linuxInstall(*row, desktopID)) return Packaging::native;
    if (desktopID.find('_') != std::string_view::npos) return Packaging::snap;
    // "org.mozilla.firefox" has two dots and counts as a Flatpak. An ID with an underscore has
    // already returned as a snap, however many dots it has.
    if (std::count(desktopID.begin(), desktopID.end(), '.') >= 2) return Packaging::flatpak;
    return Packaging::native;
}

std::optional<std::string> packagingName(Packaging packaging) {
    switch (packaging) {
    case Packaging::flatpak:
        return "Flatpak";
    case Packaging::snap:
        return "Snap";
    case Packaging::native:
        break;
    }
    return std::nullopt;
}

std::string entrySubtitle(const Entry& entry) {
    std::string subtitle = entry.fullName();
    if (const auto name = packagingName(packagingOf(entry.bundleID, entry.appPath)))
        subtitle += " · " + *name;
    return subtitle;
}

} // namespace fw::BrowserCatalog
