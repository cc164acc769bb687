/*
 * Builds the command table on first use and keeps it for the whole run, so pointers and references
 * into it stay valid. The order here is the order of the help.
 */
#include "app/cli/Commands.h"

#include "app/cli/Cli.h"

namespace fw::cli {

const std::vector<Command>& commands() {
    static const std::vector<Command> all = [] {
        std::vector<Command> list = {
            browsersCommand(),     configCheckCommand(),    explainCommand(), openCommand(),
            renderPickerCommand(), renderSettingsCommand(), rescanCommand(),
        };
        for (Command& command : rulesCommands()) list.push_back(std::move(command));
        return list;
    }();
    return all;
}

} // namespace fw::cli
