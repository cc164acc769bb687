/*
 * Parses the same input as a list of Chromium profiles and as one of Firefox profiles, and checks
 * what was accepted. Both results are then applied to a fixed list that mixes two browsers. A
 * broken rule ends in abort(), which the fuzzer reports as a crash.
 */
#include "core/browsers/CatalogEntries.h"
#include "core/browsers/ProfileImport.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

// Plain ranges do not depend on the locale and also work for negative char values. A slash is not
// among them, so "a/b" fails.
bool folderCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ' ' || c == '.' || c == '-';
}

} // namespace

// Any pasted text: parsing and applying must neither crash nor hang; accepted folders are safe
// names, accepted names are unique, and entries of other browsers survive an import untouched.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    namespace PI = fw::ProfileImport;

    const auto chromium = PI::parse(text, fw::BrowserFamily::chromium);
    std::set<std::string> folders;
    for (const auto& profile : chromium.chromium) {
        const auto& d = profile.directory;
        // Empty is tested first because front() needs a character. The test for a leading dot
        // catches "..", which folderCharacter alone would let through.
        if (d.empty() || d.front() == ' ' || d.front() == '.' || d.front() == '-') std::abort();
        if (!std::all_of(d.begin(), d.end(), folderCharacter) || !folders.insert(d).second) std::abort();
    }

    const auto firefox = PI::parse(text, fw::BrowserFamily::firefox);
    std::set<std::string> names;
    for (std::size_t i = 0; i < firefox.firefox.size(); ++i) {
        const auto& profile = firefox.firefox[i];
        // The first profile must be the default and no other may be: a default at index 1 aborts.
        if (profile.isDefault != (i == 0) || profile.name.find('/') != std::string::npos) std::abort();
        if (!names.insert(profile.name).second) std::abort();
    }

    const fw::InstalledApp chrome{"google-chrome", "/c.desktop", "google-chrome"};
    const fw::InstalledApp zen{"zen", "/z.desktop", "zen"};
    auto existing =
        fw::BrowserCatalog::detectedEntries(chrome, {{"Default", "Default"}, {"Profile 1", "Profile 1"}});
    const auto other = fw::BrowserCatalog::entries(zen, {}, {});
    // Zen's entries go in after the first Chrome entry, so an import meets a list in which the
    // browsers are interleaved.
    existing.insert(existing.begin() + 1, other.begin(), other.end());

    for (const auto& [parsed, app] : {std::pair{chromium, chrome}, std::pair{firefox, zen}}) {
        const auto result = PI::apply(parsed, app, existing, {});
        for (const auto& entry : existing) {
            if (entry.bundleID == app.bundleID) continue;
            // Entries are compared whole: a count of 0 means one was lost or altered, 2 that it
            // was doubled.
            if (std::count(result.begin(), result.end(), entry) != 1) std::abort();
        }
    }
    return 0;
}
