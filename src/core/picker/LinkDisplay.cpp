#include "core/picker/LinkDisplay.h"

#include <algorithm>
#include <boost/url/parse.hpp>
#include <cctype>

namespace fw {

namespace {

bool isFileScheme(std::string_view scheme) {
    return scheme.size() == 4 && std::equal(scheme.begin(), scheme.end(), "file", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

} // namespace

LinkDisplay LinkDisplay::of(std::string_view url) {
    const std::string s(url);
    const auto parsed = boost::urls::parse_uri(url);
    if (!parsed) return {"", s, ""};
    const boost::urls::url_view& u = *parsed;

    std::size_t searchStart = 0;
    // A user name that repeats the host must not be taken for the host.
    if (u.has_userinfo()) {
        const std::size_t at = s.find('@');
        searchStart = at == std::string::npos ? 0 : at;
    }
    const std::string host(u.encoded_host());
    if (!host.empty()) {
        const std::size_t found = s.find(host, searchStart);
        if (found != std::string::npos) {
            std::string prefix = s.substr(0, found);
            if (prefix.starts_with("https://")) prefix.erase(0, 8);
            return {prefix, host, s.substr(found + host.size())};
        }
    }
    if (isFileScheme(u.scheme())) return {"", std::string(u.path()), ""};
    return {"", s, ""};
}

} // namespace fw
