#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace fw::cli {

using Args = std::vector<std::string>;

struct Io {
    std::ostream& out;
    std::ostream& err;
};

// Thrown by argument parsing; the dispatcher prints the command's usage line and exits 2.
struct UsageError {
    std::string message;
};

struct Command {
    std::string name;     // first word, e.g. "explain" or "config check"
    std::string synopsis; // arguments after the name, for the usage line
    std::string summary;  // one line for --help
    std::function<int(const Args& args, Io& io)> run;
};

// Every command of the command line, in the order --help lists them.
const std::vector<Command>& commands();

// True when `args` (without the program name) start with a command's name or --help.
bool isCommand(const Args& args);

// Runs the command `args` names. Exit status: the command's, or 2 for bad arguments.
int run(const Args& args, Io& io);

} // namespace fw::cli
