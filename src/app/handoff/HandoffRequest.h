#pragma once

#include <string>
#include <vector>

namespace fw::handoff {

// What a start of the `forkwright` program asks of the running instance.
struct HandoffRequest {
    enum class Kind {
        runProgram, // a command, or flags only the full program knows: run it here
        activate,   // no arguments: bring the running instance forward
        open,       // links to route
        settings,   // --settings
        testLink,   // --test-link
    };
    Kind kind = Kind::runProgram;
    std::vector<std::string> uris;
};

// Classifies the arguments (without the program name). Links are handed over only when every
// argument is one: an http, https or file link as written, or a path with a slash to an existing
// file (relative ones resolved against `workingDirectory`) as its file link.
HandoffRequest classify(const std::vector<std::string>& args, const std::string& workingDirectory);

// True when `text` starts with an RFC 3986 scheme followed by ':'.
bool hasUriScheme(const std::string& text);

} // namespace fw::handoff
