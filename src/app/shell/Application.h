#pragma once

#include <string>
#include <vector>

namespace fw {

// Runs Forkwright as the tray program: becomes the one instance on the session bus (or hands
// its links and requests to the instance that already is), then routes links until quit.
int runApplication(int argc, char** argv, const std::vector<std::string>& args);

} // namespace fw
