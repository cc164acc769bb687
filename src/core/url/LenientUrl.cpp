#include "core/url/LenientUrl.h"

#include <algorithm>
#include <array>
#include <boost/url/parse.hpp>

namespace fw::url {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isUnreservedOrSubDelim(char c) {
    switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
        return true;
    default:
        return isAlpha(c) || isDigit(c);
    }
}

enum class Part { userInfo, path, query, fragment };

bool allowedIn(Part part, char c) {
    if (isUnreservedOrSubDelim(c) || c == ':') return true;
    switch (part) {
    case Part::userInfo:
        return false;
    case Part::path:
        return c == '@' || c == '/';
    case Part::query:
    case Part::fragment:
        return c == '@' || c == '/' || c == '?';
    }
    return false;
}

void appendEscaped(std::string& out, char c) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += hex[byte >> 4];
    out += hex[byte & 0xF];
}

// Appends text[i] to `out` for the given part; a well-formed escape is copied whole.
std::size_t appendLenient(std::string& out, std::string_view text, std::size_t i, Part part) {
    const char c = text[i];
    if (c == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
        out.append(text.substr(i, 3));
        return i + 3;
    }
    if (c != '%' && allowedIn(part, c))
        out += c;
    else
        appendEscaped(out, c);
    return i + 1;
}

bool isSpecialScheme(std::string_view scheme) {
    static constexpr std::array<std::string_view, 6> special = {"http", "https", "file", "ftp", "ws", "wss"};
    for (const std::string_view name : special) {
        if (scheme.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            const char c = scheme[i];
            same = ((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c) == name[i];
        }
        if (same) return true;
    }
    return false;
}

// Length of the scheme at the start of `text` (without its ":"), or 0 when there is none.
std::size_t schemeLength(std::string_view text) {
    if (text.empty() || !isAlpha(text.front())) return 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ':') return i;
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return 0;
    }
    return 0;
}

// Browsers ignore leading and trailing spaces and control characters, and tabs and line breaks
// anywhere in a link. A link with no tab or line break is viewed where it is; `storage` holds
// one that has some, without them.
std::string_view cleaned(std::string_view link, std::string& storage) {
    while (!link.empty() && static_cast<unsigned char>(link.front()) <= 0x20) link.remove_prefix(1);
    while (!link.empty() && static_cast<unsigned char>(link.back()) <= 0x20) link.remove_suffix(1);
    const auto isBreak = [](char c) { return c == '\t' || c == '\n' || c == '\r'; };
    if (std::none_of(link.begin(), link.end(), isBreak)) return link;
    storage.reserve(link.size());
    for (const char c : link)
        if (!isBreak(c)) storage += c;
    return storage;
}

// Where the authority that starts at `from` ends (npos at the end of the text). A plain loop:
// find_first_of calls memchr once per character.
std::size_t authorityEnd(std::string_view text, std::size_t from, bool special) {
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '/' || c == '?' || c == '#' || (special && c == '\\')) return i;
    }
    return std::string_view::npos;
}

enum class Extent { whole, toAuthority };

// The lenient form of `link`, or of its scheme and authority alone (all a host needs).
std::string lenient(std::string_view link, Extent extent) {
    std::string storage;
    const std::string_view text = cleaned(link, storage);
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    std::size_t i = 0;

    const std::size_t schemeEnd = schemeLength(text);
    const bool special = schemeEnd > 0 && isSpecialScheme(text.substr(0, schemeEnd));
    if (schemeEnd > 0) {
        out.append(text.substr(0, schemeEnd + 1));
        i = schemeEnd + 1;
    }

    // Browsers take a backslash for a slash in http-like links, also in the two before the host.
    const auto isSlash = [&](std::size_t at) {
        return at < text.size() && (text[at] == '/' || (special && text[at] == '\\'));
    };
    if (isSlash(i) && isSlash(i + 1)) {
        out += "//";
        i += 2;
        const std::size_t end = std::min(authorityEnd(text, i, special), text.size());
        // The last "@" ends the user information, as in browsers; earlier ones belong to it.
        const std::size_t at = text.substr(i, end - i).rfind('@');
        if (at != std::string_view::npos) {
            const std::size_t userInfoEnd = i + at;
            while (i < userInfoEnd) i = appendLenient(out, text, i, Part::userInfo);
            out += '@';
            i = userInfoEnd + 1;
        }
        for (; i < end; ++i) {
            if (static_cast<unsigned char>(text[i]) >= 0x80)
                appendEscaped(out, text[i]);
            else
                out += text[i];
        }
    }
    if (extent == Extent::toAuthority) return out;

    Part part = Part::path;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\\' && special && part == Part::path) {
            out += '/';
            ++i;
            continue;
        }
        if (c == '?' && part == Part::path) {
            part = Part::query;
        } else if (c == '#' && part != Part::fragment) {
            part = Part::fragment;
        } else {
            i = appendLenient(out, text, i, part);
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

std::string lenientForm(std::string_view link) { return lenient(link, Extent::whole); }

std::optional<std::string> hostOf(std::string_view link) {
    // Only the scheme and authority are read: the rest of a long link costs nothing here.
    const std::string form = lenient(link, Extent::toAuthority);
    const auto parsed = boost::urls::parse_uri_reference(form);
    if (!parsed || !parsed->has_authority()) return std::nullopt;
    // The parser stops a port at its first non-digit and reads on; browsers refuse such a link.
    const std::size_t start = form.find("//") + 2;
    const std::size_t end = authorityEnd(form, start, false);
    if (std::string_view(form).substr(start, end - start) != parsed->encoded_authority()) return std::nullopt;
    return parsed->host_address();
}

} // namespace fw::url
