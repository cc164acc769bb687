#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fw::url {

// Links arrive as the text a program passed on, not as parsed addresses: chat programs,
// terminals and mail leave characters such as | { } ^ \ space [ ] a second # or a bare % in
// them. These functions read such text the way a browser does.

// `link` rewritten so that an RFC 3986 parser accepts it wherever a browser would: surrounding
// spaces and control characters are dropped, tabs and line breaks removed, and everything that
// is not allowed in the user information, path, query or fragment (non-ASCII bytes included)
// is percent-encoded. In http, https, file, ftp, ws and wss links a backslash ends the host as
// "/" does. The host and port are left as written apart from non-ASCII bytes, so a host that
// no browser accepts still fails to parse.
std::string lenientForm(std::string_view link);

// The host of `link` as written: percent-decoded, letter case kept, without port or user
// information, trailing dot kept, no IDNA. None when the link has no authority or its host is
// not a valid one.
std::optional<std::string> hostOf(std::string_view link);

} // namespace fw::url
