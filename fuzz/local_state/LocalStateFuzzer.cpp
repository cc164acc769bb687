#include "core/browsers/CatalogEntries.h"
#include "core/browsers/ProfileReaders.h"

#include <cstdint>
#include <cstdlib>
#include <set>

// Any bytes: reading must neither crash nor hang; "Default" can only come first, folders are unique,
// and the entries built from the profiles have unique ids.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto profiles = fw::BrowserCatalog::chromiumProfiles(bytes);
    std::set<std::string> folders;
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        if (profiles[i].directory == "Default" && i != 0) std::abort();
        if (!folders.insert(profiles[i].directory).second) std::abort();
    }
    const auto entries =
        fw::BrowserCatalog::entries({"google-chrome", "/x.desktop", "google-chrome"}, profiles, {});
    std::set<std::string> ids;
    for (const auto& entry : entries) {
        if (!ids.insert(entry.id).second) std::abort();
    }
    return 0;
}
