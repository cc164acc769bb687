#include "app/cli/Cli.h"

#include "core/text/Printable.h"

namespace fw::cli {

namespace {

// Longest command whose words start `args`; "config check" wins over "config".
const Command* find(const Args& args, std::size_t& words) {
    const Command* best = nullptr;
    for (const Command& command : commands()) {
        std::size_t count = 0;
        std::size_t start = 0;
        bool matches = true;
        while (start <= command.name.size()) {
            const std::size_t space = command.name.find(' ', start);
            const std::string word = command.name.substr(start, space - start);
            if (count >= args.size() || args[count] != word) {
                matches = false;
                break;
            }
            ++count;
            if (space == std::string::npos) break;
            start = space + 1;
        }
        if (matches && (!best || count > words)) {
            best = &command;
            words = count;
        }
    }
    return best;
}

void printHelp(std::ostream& out) {
    out << "usage: forkwright [URL...]\n"
           "       forkwright <command> [arguments]\n\n"
           "Without a command, Forkwright runs in the tray and routes the given links.\n\n"
           "Commands:\n";
    for (const Command& command : commands()) {
        out << "  forkwright " << command.name;
        if (!command.synopsis.empty()) out << ' ' << command.synopsis;
        out << "\n      " << command.summary << '\n';
    }
}

} // namespace

bool isCommand(const Args& args) {
    if (args.empty()) return false;
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") return true;
    std::size_t words = 0;
    return find(args, words) != nullptr;
}

int run(const Args& args, Io& io) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printHelp(io.out);
        return args.empty() ? 2 : 0;
    }
    std::size_t words = 0;
    const Command* command = find(args, words);
    if (!command) {
        io.err << "forkwright: unknown command " << printable(args[0]) << "\n";
        printHelp(io.err);
        return 2;
    }
    const Args rest(args.begin() + static_cast<std::ptrdiff_t>(words), args.end());
    for (const std::string& arg : rest) {
        if (arg == "--help" || arg == "-h") {
            io.out << "usage: forkwright " << command->name << ' ' << command->synopsis << "\n"
                   << command->summary << '\n';
            return 0;
        }
    }
    try {
        return command->run(rest, io);
    } catch (const UsageError& error) {
        io.err << "forkwright " << command->name << ": " << printable(error.message) << "\n"
               << "usage: forkwright " << command->name << ' ' << command->synopsis << '\n';
        return 2;
    }
}

} // namespace fw::cli
