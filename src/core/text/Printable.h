#pragma once

#include <string>
#include <string_view>

namespace fw {

// `text` made safe to quote in a message for a terminal or a log: bytes that are not valid
// UTF-8 become \xHH, line breaks and tabs \n \r \t, and other control, line-separating and
// text-direction characters \uHHHH. Everything else, backslashes included, stays as written.
std::string printable(std::string_view text);

} // namespace fw
