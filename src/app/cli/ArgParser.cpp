/*
 * Sorts the arguments in one pass from left to right and throws UsageError at the first one it
 * cannot place. Values are kept in the order given, which the lookup relies on.
 */
#include "app/cli/ArgParser.h"

namespace fw::cli {

ArgParser::ArgParser(const Args& args, std::set<std::string> flags, std::set<std::string> options) {
    bool onlyPositionals = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument and a lone "-" count as positionals, as does everything after "--".
        if (onlyPositionals || arg.size() < 2 || arg[0] != '-') {
            positionals_.push_back(arg);
        } else if (arg == "--") {
            onlyPositionals = true;
        } else if (flags.contains(arg)) {
            seenFlags_.insert(arg);
        } else if (auto eq = arg.find('='); eq != std::string::npos && options.contains(arg.substr(0, eq))) {
            // Split at the first '=', so "--name=a=b" gives "a=b" and "--name=" an empty value.
            values_.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
        } else if (options.contains(arg)) {
            if (i + 1 >= args.size()) throw UsageError{arg + " needs a value"};
            // The next argument is taken as it is, even if it starts with '-'.
            values_.emplace_back(arg, args[++i]);
        } else {
            throw UsageError{"unknown option " + arg};
        }
    }
}

std::optional<std::string> ArgParser::value(const std::string& option) const {
    std::optional<std::string> last;
    // The last one wins: "--x 1 --x=2" gives 2.
    for (const auto& [name, v] : values_)
        if (name == option) last = v;
    return last;
}

void ArgParser::expectPositionals(std::size_t min, std::size_t max) const {
    if (positionals_.size() < min) throw UsageError{"missing argument"};
    if (positionals_.size() > max) throw UsageError{"unexpected argument " + positionals_[max]};
}

} // namespace fw::cli
