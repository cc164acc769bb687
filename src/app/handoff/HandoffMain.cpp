// The `forkwright` program. It stays free of any GUI toolkit and of GLib, and is linked statically,
// so that handing links to a running instance costs little more than starting a process: it asks
// the session bus for the instance and, when there is none (or for any command), runs the full
// program in its place.

#include "app/handoff/BusCall.h"
#include "app/handoff/HandoffRequest.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using fw::handoff::HandoffRequest;

std::string directoryOfSelf() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    path[length] = '\0';
    std::string self(path);
    return self.substr(0, self.rfind('/'));
}

// The full program sits beside this one in a build folder, or in libexec when installed.
std::string fullProgramPath() {
    if (const char* overridden = std::getenv("FORKWRIGHT_PROGRAM"); overridden && *overridden)
        return overridden;
    const std::string dir = directoryOfSelf();
    for (const std::string& candidate :
         {dir + "/forkwright-app", dir + "/../libexec/forkwright/forkwright-app"})
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    return dir + "/forkwright-app";
}

[[noreturn]] void runFullProgram(int argc, char** argv) {
    const std::string program = fullProgramPath();
    std::vector<char*> args;
    args.push_back(const_cast<char*>(program.c_str()));
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execv(program.c_str(), args.data());
    std::fprintf(stderr, "forkwright: cannot run %s: %s\n", program.c_str(), std::strerror(errno));
    std::exit(127);
}

// True when the running instance took the request; false when there is none to take it.
bool handOff(const HandoffRequest& request) {
    std::string error;
    switch (fw::handoff::sendToInstance(request, error)) {
    case fw::handoff::BusOutcome::delivered:
        return true;
    case fw::handoff::BusOutcome::failed:
        std::fprintf(stderr, "forkwright: the running instance did not answer: %s\n", error.c_str());
        return false;
    case fw::handoff::BusOutcome::noInstance:
        break;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    char cwd[PATH_MAX];
    const std::string workingDirectory = getcwd(cwd, sizeof cwd) ? cwd : ".";
    const HandoffRequest request = fw::handoff::classify(args, workingDirectory);
    if (request.kind != HandoffRequest::Kind::runProgram && handOff(request)) return 0;
    // No instance took it: this process becomes the instance (or runs the command).
    runFullProgram(argc, argv);
}
