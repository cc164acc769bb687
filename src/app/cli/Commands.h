#pragma once

#include "app/cli/Cli.h"

namespace fw::cli {

// One factory per command; each lives in the file named after it.
Command browsersCommand();
Command configCheckCommand();
Command explainCommand();
Command openCommand();
Command renderPickerCommand();
Command renderSettingsCommand();
Command rescanCommand();
// rules list, add, remove, move, enable, disable.
std::vector<Command> rulesCommands();

} // namespace fw::cli
