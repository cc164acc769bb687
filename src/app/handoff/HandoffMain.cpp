// The `forkwright` program. It stays free of any GUI toolkit so that handing links to a running
// instance costs little more than starting a process: it asks the session bus for the instance
// and, when there is none (or for any command), runs the full program in its place.

#include "app/handoff/DBusNames.h"
#include "app/handoff/HandoffRequest.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gio/gio.h>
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

GVariant* platformData() {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
    // Passed on so the browser that finally opens the link may take focus.
    for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
        if (const char* token = std::getenv(name); token && *token) {
            const char* key =
                std::strcmp(name, "XDG_ACTIVATION_TOKEN") == 0 ? "activation-token" : "desktop-startup-id";
            g_variant_builder_add(&builder, "{sv}", key, g_variant_new_string(token));
        }
    }
    return g_variant_builder_end(&builder);
}

GVariant* callParameters(const HandoffRequest& request) {
    switch (request.kind) {
    case HandoffRequest::Kind::open: {
        GVariantBuilder uris;
        g_variant_builder_init(&uris, G_VARIANT_TYPE_STRING_ARRAY);
        for (const std::string& uri : request.uris) g_variant_builder_add(&uris, "s", uri.c_str());
        return g_variant_new("(as@a{sv})", &uris, platformData());
    }
    case HandoffRequest::Kind::settings:
    case HandoffRequest::Kind::testLink: {
        const char* action = request.kind == HandoffRequest::Kind::settings ? fw::handoff::settingsAction
                                                                            : fw::handoff::testLinkAction;
        return g_variant_new("(s@av@a{sv})", action, g_variant_new_array(G_VARIANT_TYPE_VARIANT, nullptr, 0),
                             platformData());
    }
    default:
        return g_variant_new("(@a{sv})", platformData());
    }
}

const char* methodName(HandoffRequest::Kind kind) {
    switch (kind) {
    case HandoffRequest::Kind::open:
        return "Open";
    case HandoffRequest::Kind::settings:
    case HandoffRequest::Kind::testLink:
        return "ActivateAction";
    default:
        return "Activate";
    }
}

// True when the running instance took the request; false when there is none to take it.
bool handOff(const HandoffRequest& request) {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return false;
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(bus, fw::handoff::busName, fw::handoff::objectPath,
                                                  fw::handoff::applicationInterface, methodName(request.kind),
                                                  callParameters(request), nullptr,
                                                  G_DBUS_CALL_FLAGS_NO_AUTO_START, 30000, nullptr, &error);
    bool delivered = reply != nullptr;
    if (reply) g_variant_unref(reply);
    if (error) {
        // A name without an owner means no instance runs; anything else is worth saying.
        const bool noInstance = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
                                g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER);
        if (!noInstance)
            std::fprintf(stderr, "forkwright: the running instance did not answer: %s\n", error->message);
        g_error_free(error);
    }
    g_object_unref(bus);
    return delivered;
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
