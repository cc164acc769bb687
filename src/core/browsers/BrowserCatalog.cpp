/*
 * Answers questions about browsers from tables compiled into the program. Each table is built on
 * first use and then kept, so the pointers and references handed out stay valid while the program
 * runs. Most lookups start from an identifier, which known resolves to a row and linuxInstall to
 * one way of installing it; profileFolderCandidates then turns that install's folders into paths.
 * The remaining functions derive colours, launch flags and file names from a row or its family.
 * Nothing here touches the disk, so a path returned may not exist.
 */
#include "core/browsers/BrowserCatalog.h"

#include <algorithm>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace fw::BrowserCatalog {

namespace {

using Base = ProfileFolder::Base;

// An install given no folders, such as Opera's, is still recognised by its desktop ID but yields
// no profile folder candidates.
LinuxInstall install(std::string desktopID, std::vector<ProfileFolder> folders = {}) {
    return {std::move(desktopID), std::move(folders)};
}

ProfileFolder home(std::string path) { return {Base::home, std::move(path)}; }
ProfileFolder configHome(std::string path) { return {Base::configHome, std::move(path)}; }

// Native Chromium-family builds keep their data under $XDG_CONFIG_HOME; Flatpak builds under
// their own sandbox folder, which does not follow the host's setting. A Snap's desktop ID is
// "<snap>_<app>"; its home is ~/snap/<snap>/current (the running revision's folder, whose
// .config is the sandbox's $XDG_CONFIG_HOME), unless the snap points the browser at its
// revision-independent ~/snap/<snap>/common as Chromium's does.
std::vector<Known> makeTable() {
    using F = BrowserFamily;
    // Values follow the field order of Known. Colours must be spelled exactly as in palette(),
    // because color() finds its starting point by comparing text. Desktop IDs should stay unique
    // across rows, since a lookup stops at the first row that matches.
    return {
        {"com.google.Chrome",
         "Chrome",
         F::chromium,
         "Cr",
         "#2F5FD0",
         "Google/Chrome",
         {install("google-chrome", {configHome("google-chrome")}),
          install("com.google.Chrome", {home(".var/app/com.google.Chrome/config/google-chrome")})}},
        {"com.google.Chrome.canary",
         "Chrome Canary",
         F::chromium,
         "Cc",
         "#8A6A00",
         "Google/Chrome Canary",
         {install("google-chrome-canary", {configHome("google-chrome-canary")})}},
        {"com.apple.Safari", "Safari", F::safari, "Sa", "#0E6E7E", std::nullopt, {}},
        // A fresh Firefox home keeps its profiles under $XDG_CONFIG_HOME; an existing ~/.mozilla wins.
        {"org.mozilla.firefox",
         "Firefox",
         F::firefox,
         "Fx",
         "#B84A12",
         "Firefox",
         {install("firefox", {home(".mozilla/firefox"), configHome("mozilla/firefox")}),
          install("firefox-esr", {home(".mozilla/firefox"), configHome("mozilla/firefox")}),
          install("org.mozilla.firefox", {home(".var/app/org.mozilla.firefox/.mozilla/firefox"),
                                          home(".var/app/org.mozilla.firefox/config/mozilla/firefox")}),
          install("firefox_firefox", {home("snap/firefox/common/.mozilla/firefox")})}},
        {"org.mozilla.firefoxdeveloperedition",
         "Firefox Developer",
         F::firefox,
         "Fd",
         "#B84A12",
         "Firefox",
         {install("firefox-developer-edition", {home(".mozilla/firefox")})}},
        {"app.zen-browser.zen",
         "Zen",
         F::firefox,
         "Ze",
         "#8A6A00",
         "zen",
         {install("zen", {home(".zen")}), install("zen-browser", {home(".zen")}),
          install("app.zen_browser.zen", {home(".var/app/app.zen_browser.zen/.zen")})}},
        {"com.brave.Browser",
         "Brave",
         F::chromium,
         "Br",
         "#6B3FC4",
         "BraveSoftware/Brave-Browser",
         {install("brave-browser", {configHome("BraveSoftware/Brave-Browser")}),
          install("com.brave.Browser",
                  {home(".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser")}),
          install("brave_brave", {home("snap/brave/current/.config/BraveSoftware/Brave-Browser")})}},
        {"com.microsoft.edgemac",
         "Edge",
         F::chromium,
         "Ed",
         "#B02A5B",
         "Microsoft Edge",
         {install("microsoft-edge", {configHome("microsoft-edge")}),
          install("com.microsoft.Edge", {home(".var/app/com.microsoft.Edge/config/microsoft-edge")})}},
        {"com.vivaldi.Vivaldi",
         "Vivaldi",
         F::chromium,
         "Vi",
         "#B02A5B",
         "Vivaldi",
         {install("vivaldi-stable", {configHome("vivaldi")}),
          install("com.vivaldi.Vivaldi", {home(".var/app/com.vivaldi.Vivaldi/config/vivaldi")}),
          install("vivaldi_vivaldi-stable", {home("snap/vivaldi/current/.config/vivaldi")})}},
        {"org.chromium.Chromium",
         "Chromium",
         F::chromium,
         "Cm",
         "#2F5FD0",
         "Chromium",
         {install("chromium", {configHome("chromium")}),
          install("chromium-browser", {configHome("chromium")}),
          install("org.chromium.Chromium", {home(".var/app/org.chromium.Chromium/config/chromium")}),
          install("chromium_chromium", {home("snap/chromium/common/chromium")})}},
        {"org.chromium.Thorium",
         "Thorium",
         F::chromium,
         "Th",
         "#0E6E7E",
         "Thorium",
         {install("thorium-browser", {configHome("thorium")})}},
        {"com.operasoftware.Opera",
         "Opera",
         F::chromium,
         "Op",
         "#4A4740",
         std::nullopt,
         {install("opera"), install("com.opera.Opera"), install("opera_opera")}},
        {"company.thebrowser.Browser", "Arc", F::other, "Ar", "#6B3FC4", std::nullopt, {}},
        {"com.kagi.kagimacOS", "Orion", F::other, "Or", "#0E6E7E", std::nullopt, {}},
    };
}

// Adds a slash only where one is needed: "/home/a" and ".config" give "/home/a/.config", and a
// base of "/" gives "/.config". An empty base returns the path as it is, so the result is then
// relative.
std::string join(std::string_view base, std::string_view path) {
    std::string result(base);
    if (!result.empty() && result.back() != '/') result += '/';
    result += path;
    return result;
}

} // namespace

const std::vector<Known>& known() {
    static const std::vector<Known> table = makeTable();
    return table;
}

const Known* known(std::string_view id) {
    for (const Known& row : known()) {
        // Both kinds of identifier are tried on a row before the next one. "com.google.Chrome" is
        // the macOS identifier and also the Flatpak desktop ID of the same row, so either route
        // gives the same answer.
        if (row.bundleID == id || linuxInstall(row, id)) return &row;
    }
    return nullptr;
}

// The result points into `row`, so it must not be used after that row is destroyed.
const LinuxInstall* linuxInstall(const Known& row, std::string_view desktopID) {
    for (const LinuxInstall& candidate : row.linuxInstalls) {
        if (candidate.desktopID == desktopID) return &candidate;
    }
    return nullptr;
}

std::vector<std::string> profileFolderCandidates(std::string_view id, std::string_view home,
                                                 std::string_view configHome) {
    const Known* row = known(id);
    // A row can be found by its macOS identifier and still have no install under that name:
    // "com.apple.Safari" has a row but no Linux installs, so the result is empty.
    const LinuxInstall* found = row ? linuxInstall(*row, id) : nullptr;
    if (!found) return {};
    // The XDG base directory rules ignore a relative value.
    const std::string config = configHome.starts_with('/') ? std::string(configHome) : join(home, ".config");
    std::vector<std::string> result;
    // Table order is kept because the caller reads it as preference. For "firefox" with home
    // "/home/a" and an empty configHome, the result is "/home/a/.mozilla/firefox", then
    // "/home/a/.config/mozilla/firefox".
    for (const ProfileFolder& folder : found->profileFolders) {
        result.push_back(
            join(folder.base == ProfileFolder::Base::home ? std::string(home) : config, folder.path));
    }
    return result;
}

const std::vector<Swatch>& palette() {
    // The order is part of the behaviour: color() steps through it by position, so moving a swatch
    // changes the colours computed for profiles.
    static const std::vector<Swatch> swatches{
        {"#2F5FD0", "Blue"},   {"#1F7A4D", "Green"},     {"#0E6E7E", "Teal"},  {"#B84A12", "Orange"},
        {"#6B3FC4", "Purple"}, {"#B02A5B", "Raspberry"}, {"#8A6A00", "Ochre"}, {"#4A4740", "Graphite"},
    };
    return swatches;
}

std::string color(std::string_view baseHex, std::size_t index) {
    const auto& swatches = palette();
    auto base =
        std::find_if(swatches.begin(), swatches.end(), [&](const Swatch& s) { return s.hex == baseHex; });
    const std::size_t k = base == swatches.end() ? 0 : static_cast<std::size_t>(base - swatches.begin());
    // The index is reduced before the addition so that a huge one cannot overflow the sum. Base
    // "#8A6A00" is at position 6, so index 3 gives (6 + 3) % 8 = 1, which is "#1F7A4D"; index 0
    // gives the base colour itself.
    return swatches[(k + index % swatches.size()) % swatches.size()].hex;
}

const std::set<std::string>& excludedBundleIDs() {
    // Entries must be written in lower case: isExcluded lower-cases only its argument, so a
    // capital letter here would never match.
    static const std::set<std::string> ids{
        "app.forkwright.forkwright",
        "re.sonny.junction",
        "com.properlypurple.braus",
        "software.browsers",
        "io.github.alyraffauf.switchyard",
        "io.github.strobejb.linkquisition",
        "browserselect",
    };
    return ids;
}

bool isExcluded(std::string_view bundleID) {
    std::string lower;
    icu::UnicodeString::fromUTF8(icu::StringPiece(bundleID.data(), static_cast<int32_t>(bundleID.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(lower);
    return excludedBundleIDs().contains(lower);
}

std::optional<std::string> profileListFile(BrowserFamily family) {
    // Without a default case, compilers that check enum switches can point out a family added
    // later.
    switch (family) {
    case BrowserFamily::chromium:
        return "Local State";
    case BrowserFamily::firefox:
        return "profiles.ini";
    case BrowserFamily::safari:
    case BrowserFamily::other:
        break;
    }
    return std::nullopt;
}

std::optional<std::string> privateWindowFlag(const Known& row) {
    if (row.family == BrowserFamily::firefox) return "--private-window";
    // A Chromium-family row needs a supportDirectory as well, even on Linux, where that folder is
    // not used. Opera has none and so gets no private-window entry.
    if (row.family == BrowserFamily::chromium && row.supportDirectory) return "--incognito";
    return std::nullopt;
}

// The row's identifier is compared, not the one the application was found under, so
// "google-chrome" qualifies too. Chrome Canary has its own row and does not.
bool hasGuestEntry(const Known& row) { return row.bundleID == "com.google.Chrome"; }

} // namespace fw::BrowserCatalog
