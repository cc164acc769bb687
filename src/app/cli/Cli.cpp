/*
 * Turns the words after the program name into one command and its exit status. The table from
 * commands() drives the lookup, the help, the suggestions and the usage lines, so a command added
 * there shows up in all of them. isCommand only answers whether the words belong to the command
 * line, while run acts on them: it handles help and version itself, picks the command whose name
 * covers the most leading words, and passes it the words left over. Words that fit no command end
 * in a usage message and status 2.
 */
#include "app/cli/Cli.h"

#include "app/cli/ClosestCommand.h"
#include "app/handoff/HandoffRequest.h"
#include "app/handoff/LinkArgument.h"
#include "app/shell/ProgramInfo.h"
#include "core/text/Printable.h"

#include <algorithm>
#include <filesystem>

namespace fw::cli {

namespace {

// Longest command whose words start `args`; "config check" wins over "config".
const Command* find(const Args& args, std::size_t& words) {
    // `words` is written only when a command matches, so a caller may read it only after a
    // non-null return. The pointer leads into the commands() table and is not the caller's to
    // free.
    const Command* best = nullptr;
    for (const Command& command : commands()) {
        std::size_t count = 0;
        std::size_t start = 0;
        bool matches = true;
        // Compares one word of the name per turn. For "config check" the first turn takes "config"
        // (start 0, space 6) and the second takes "check" from 7; with no further space the length
        // is huge and substr cuts it at the end of the name.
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
        // `words` means something only once `best` is set, hence the order of this test. Strictly
        // more words are needed to replace a match, so the earlier command stays on equal counts.
        if (matches && (!best || count > words)) {
            best = &command;
            words = count;
        }
    }
    return best;
}

// Also the source of the manual page (help2man): headings become its sections, and a
// description on its own line must be indented 20 spaces to stay with its item.
void printHelp(std::ostream& out) {
    constexpr const char* indent = "                    ";
    out << "Usage: forkwright [OPTION...] [URL...]\n"
           "  or:  forkwright COMMAND [ARGUMENT...]\n"
           "Open every link in the right browser and profile.\n\n"
           "Without a command, Forkwright runs in the tray (or hands the links to the copy already\n"
           "running) and routes each URL by your rules, or shows the picker. A URL is an http, https\n"
           "or file link, or the path of an existing file; any other word is refused.\n\n"
           "Commands:\n";
    // Names, synopses and summaries come from the table, but the options, variables and files
    // below are fixed text and must be kept in step by hand.
    for (const Command& command : commands()) {
        out << "  forkwright " << command.name;
        if (!command.synopsis.empty()) out << ' ' << command.synopsis;
        out << '\n' << indent << command.summary << '\n';
    }
    out << "Each command takes --help for its own usage.\n\n"
           "Exit status:\n"
           "  0    success\n"
           "  1    the command failed (an unreadable file, an unknown entry, a failed launch)\n"
           "  2    a mistyped command, an unknown option or a bad argument\n"
           "  127  the full program could not be run\n\n"
           "Options:\n"
           "  --settings        open the settings window\n"
           "  --test-link       show the picker for a test link\n"
           "  --make-default    make Forkwright the default web browser\n"
           "  --at-login        start quietly in the tray, as the desktop session does at login\n"
           "  -h, --help        show this help and exit\n"
           "  -V, --version     show the version and exit\n\n"
           "Environment:\n"
           "  XDG_CONFIG_HOME   where the configuration lives (default ~/.config)\n"
           "  XDG_DATA_HOME, XDG_DATA_DIRS\n"
        << indent << "where desktop entries of browsers are looked for\n"
        << "  HOME              the home folder, for the defaults above and browser profiles\n"
           "  DISPLAY, WAYLAND_DISPLAY\n"
        << indent << "the display; on Wayland Forkwright runs through XWayland\n"
        << "  QT_QPA_PLATFORM   the window system plugin; left alone when set\n"
           "  XDG_ACTIVATION_TOKEN, DESKTOP_STARTUP_ID\n"
        << indent << "passed on, so the browser that opens a link may take the focus\n"
        << "  FORKWRIGHT_PROGRAM\n"
        << indent << "the full program to run in place of the installed one\n\n"
        << "Files:\n"
           "  $XDG_CONFIG_HOME/Forkwright/config.json\n"
        << indent << "the configuration: browser entries, picker appearance and rules\n"
        << indent << "(~/.config/Forkwright/config.json when XDG_CONFIG_HOME is unset)\n"
        << "  $XDG_CONFIG_HOME/Forkwright/config.unreadable.json\n"
        << indent << "a configuration file that could not be read, set aside\n"
        << "  $XDG_CONFIG_HOME/Forkwright/Images\n"
        << indent << "images chosen for entries\n"
        << "  $XDG_CONFIG_HOME/Forkwright/Forkwright.conf\n"
        << indent << "the settings window's place and size, and the update settings\n"
        << "  $XDG_CONFIG_HOME/autostart/app.forkwright.Forkwright.desktop\n"
        << indent << "present while \"Open at login\" is on\n";
}

// First words in table order without repeats: "rules list" and "rules add" give "rules" once. A
// name without a space is kept whole, because substr accepts npos as its length.
std::vector<std::string> commandWords() {
    std::vector<std::string> words;
    for (const Command& command : commands()) {
        const std::string first = command.name.substr(0, command.name.find(' '));
        if (std::find(words.begin(), words.end(), first) == words.end()) words.push_back(first);
    }
    return words;
}

// Expects that neither a command nor a group fits the word. A word with a URI scheme was probably
// meant as a link, so it gets the note on link kinds rather than a suggestion. Suggestions cover
// first words only; a wrong second word is answered by groupUsage.
int refuseWord(const std::string& word, Io& io) {
    if (handoff::hasUriScheme(word)) {
        io.err << "forkwright: cannot open \"" << printable(word) << '"'
               << ": only http, https and file links are opened\n";
    } else {
        io.err << "forkwright: unknown command \"" << printable(word) << "\"\n";
        if (const auto closest = closestCommand(word, commandWords()))
            io.err << "Did you mean \"forkwright " << *closest << "\"?\n";
    }
    io.err << "Run \"forkwright --help\" to see every command.\n";
    return 2;
}

// The first word of commands of two or more words ("rules" of "rules list").
bool isCommandGroup(const std::string& word) {
    // The added space makes this a whole-word test: "rule" does not pass for the group of "rules
    // list", and a one-word command such as "open" is no group by itself.
    return std::any_of(commands().begin(), commands().end(),
                       [&](const Command& command) { return command.name.starts_with(word + ' '); });
}

// A group's word without one of its commands: its commands' usage; --help asks for just that.
int groupUsage(const Args& args, Io& io) {
    // Usage that was asked for is the answer, so it goes to stdout with status 0. Otherwise the
    // same list follows an error line on stderr and the status is 2.
    const bool asked = args.size() > 1 && (args[1] == "--help" || args[1] == "-h");
    std::ostream& out = asked ? io.out : io.err;
    if (!asked) {
        if (args.size() > 1)
            out << "forkwright " << args[0] << ": unknown command \"" << printable(args[1]) << "\"\n";
        else
            out << "forkwright " << args[0] << ": a command is needed\n";
    }
    out << "usage:\n";
    for (const Command& command : commands())
        if (command.name.starts_with(args[0] + ' '))
            out << "  forkwright " << command.name << (command.synopsis.empty() ? "" : " ")
                << command.synopsis << '\n';
    return asked ? 0 : 2;
}

bool isVersion(const std::string& arg) { return arg == "--version" || arg == "-V"; }

} // namespace

// A bare "rules" matches no full name in find, yet still counts as a command through the last test
// unless linkArgument takes it for a link; run can then print the group's usage.
bool isCommand(const Args& args) {
    if (args.empty()) return false;
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help" || isVersion(args[0])) return true;
    std::size_t words = 0;
    if (find(args, words)) return true;
    // A first word that is neither an option nor a link is a mistyped command: refused here,
    // before anything starts.
    std::error_code error;
    // The error_code overload gives an empty path instead of throwing when the working directory
    // cannot be read, for example because it was deleted.
    const std::string workingDirectory = std::filesystem::current_path(error).string();
    // An empty word counts as a command without asking linkArgument, and run refuses it. A leading
    // '-' marks an option that is not handled here, so "--settings" gives false.
    return args[0].empty() || (args[0][0] != '-' && !handoff::linkArgument(args[0], workingDirectory));
}

int run(const Args& args, Io& io) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printHelp(io.out);
        // Calling this with no words prints the same help but counts as wrong use.
        return args.empty() ? 2 : 0;
    }
    if (isVersion(args[0])) {
        io.out << "forkwright " << programVersion << '\n';
        return 0;
    }
    std::size_t words = 0;
    const Command* command = find(args, words);
    // Groups are tried only after find has failed. The other way round, "rules list" would print
    // usage instead of running, since its first word is a group too.
    if (!command && isCommandGroup(args[0])) return groupUsage(args, io);
    if (!command) return refuseWord(args[0], io);
    // For "config check FILE" `words` is 2, so the command receives only FILE and never sees its
    // own name.
    const Args rest(args.begin() + static_cast<std::ptrdiff_t>(words), args.end());
    // Help wins wherever it stands among the arguments, even where an option's value is expected,
    // so it is answered before the command parses anything.
    for (const std::string& arg : rest) {
        if (arg == "--help" || arg == "-h") {
            io.out << "usage: forkwright " << command->name << ' ' << command->synopsis << "\n"
                   << command->summary << '\n';
            return 0;
        }
    }
    // Only UsageError becomes status 2 here; any other exception passes on to the caller.
    try {
        return command->run(rest, io);
    } catch (const UsageError& error) {
        io.err << "forkwright " << command->name << ": " << printable(error.message) << "\n"
               << "usage: forkwright " << command->name << ' ' << command->synopsis << '\n';
        return 2;
    }
}

} // namespace fw::cli
