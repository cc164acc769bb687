#include "app/cli/Cli.h"

#include <iostream>

int main(int argc, char** argv) {
    fw::cli::Args args(argv + 1, argv + argc);
    fw::cli::Io io{std::cout, std::cerr};
    return fw::cli::run(args, io);
}
