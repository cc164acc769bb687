#include "core/config/ConfigJson.h"

#include <cstdint>
#include <cstdlib>

// Any bytes: reading must neither crash nor hang. A document that reads must write and read back to an
// equal configuration, and writing it again must give the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fw::ConfigReadResult first = fw::readConfig(bytes);
    if (!first) {
        if (first.error.empty()) std::abort();
        return 0;
    }
    const std::string text = fw::writeConfig(*first.config);
    const fw::ConfigReadResult second = fw::readConfig(text);
    if (!second || !(*second.config == *first.config)) std::abort();
    if (fw::writeConfig(*second.config) != text) std::abort();
    return 0;
}
