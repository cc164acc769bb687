/*
 * Runs the arguments as a command and returns its status when they form one; otherwise starts the
 * application with them.
 */
#include "app/cli/Cli.h"
#include "app/cli/CommandLog.h"
#include "app/shell/Application.h"

#include <iostream>

int main(int argc, char** argv) {
    const fw::cli::Args args(argv + 1, argv + argc);
    if (fw::cli::isCommand(args)) {
        fw::cli::quietCommandLog();
        fw::cli::Io io{std::cout, std::cerr};
        return fw::cli::run(args, io);
    }
    return fw::runApplication(argc, argv, args);
}
