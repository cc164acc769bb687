#include "app/cli/Commands.h"

#include "app/cli/Cli.h"

namespace fw::cli {

const std::vector<Command>& commands() {
    static const std::vector<Command> all = {
        browsersCommand(),     configCheckCommand(),    explainCommand(), openCommand(),
        renderPickerCommand(), renderSettingsCommand(), rescanCommand(),
    };
    return all;
}

} // namespace fw::cli
