#include "app/cli/Cli.h"
#include "app/cli/Commands.h"

namespace fw::cli {

const std::vector<Command>& commands() {
    static const std::vector<Command> all = {
        browsersCommand(),
        configCheckCommand(),
        explainCommand(),
        openCommand(),
        renderPickerCommand(),
        renderSettingsCommand(),
        rescanCommand(),
    };
    return all;
}

} // namespace fw::cli
