#include "core/url/LenientUrl.h"

#include <boost/url/parse.hpp>
#include <cstdint>
#include <cstdlib>

// Any text: reading must neither crash nor hang, whatever gives a host is text a strict parser
// accepts, and reading the rewritten text again changes nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string form = fw::url::lenientForm(text);
    const auto host = fw::url::hostOf(text);
    if (host && !boost::urls::parse_uri_reference(form)) std::abort();
    if (fw::url::lenientForm(form) != form) std::abort();
    if (fw::url::hostOf(form) != host) std::abort();
    return 0;
}
