#include "core/browsers/CatalogEntries.h"
#include "core/browsers/ProfileReaders.h"
#include "core/browsers/TextLines.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// Any text: reading must neither crash nor hang, default profiles come first, and repairing the
// text first changes nothing for valid UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto profiles = fw::BrowserCatalog::firefoxProfiles(text);
    if (!std::is_partitioned(profiles.begin(), profiles.end(), [](const auto& p) { return p.isDefault; })) {
        std::abort();
    }
    const std::string repaired = fw::repairedUtf8(text);
    if (repaired == text && fw::BrowserCatalog::firefoxProfiles(repaired) != profiles) std::abort();
    const auto entries = fw::BrowserCatalog::entries({"firefox", "/x.desktop", "firefox"}, {}, profiles);
    if (entries.empty()) std::abort();
    return 0;
}
