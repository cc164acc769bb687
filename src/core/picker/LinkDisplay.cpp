#include "core/picker/LinkDisplay.h"

#include "core/url/LenientUrl.h"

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
    // Read leniently, so links with characters such as | or { in them still show their host.
    const std::string form = url::lenientForm(url);
    const auto parsed = boost::urls::parse_uri(form);
    if (!parsed) return {"", s, ""};
    const boost::urls::url_view& u = *parsed;

    std::size_t searchStart = 0;
    // A user name that repeats the host must not be taken for the host: the host follows the
    // last "@" of the authority.
    if (u.has_userinfo()) {
        const std::size_t authority = s.find("//");
        const std::size_t end = s.find_first_of("/\\?#", authority == std::string::npos ? 0 : authority + 2);
        const std::size_t at = s.rfind('@', end == std::string::npos ? std::string::npos : end - 1);
        searchStart = at == std::string::npos ? 0 : at;
    }
    // The host as written: the encoded form for plain hosts, the decoded one for Unicode hosts.
    std::string host(u.encoded_host());
    if (!host.empty() && s.find(host, searchStart) == std::string::npos) host = u.host_address();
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
