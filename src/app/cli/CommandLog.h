#pragma once

namespace fw::cli {

// Commands answer on their own output: the session log's informational lines, and Qt's note that
// the session has no runtime folder, are not for their stderr. Warnings and errors still show.
// QT_LOGGING_RULES can turn the informational lines back on.
void quietCommandLog();

} // namespace fw::cli
