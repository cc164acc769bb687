#pragma once

#include <ostream>

namespace fw {

class DefaultHandler;

// `forkwright --make-default` typed in a terminal: asks for Forkwright as the handler of http
// and https links and answers with a status, 0 when Forkwright now handles https links, 1 with
// a sentence on `err` when the system kept another handler.
int runMakeDefaultCommand(DefaultHandler& handler, std::ostream& err);

} // namespace fw
