/*
 * Implements "open": it looks up one entry by id and has the Launcher open the link in it,
 * bypassing the rules. With --dry-run the launch plan is printed and nothing starts. Otherwise the
 * command waits in an event loop until the launcher reports back, and that report decides the exit
 * status.
 */
#include "app/cli/ArgParser.h"
#include "app/cli/Commands.h"
#include "app/cli/ConfigPath.h"
#include "core/config/ConfigJson.h"
#include "core/text/Printable.h"
#include "platform/linux/LinuxAppRegistry.h"
#include "platform/linux/LinuxWorkspace.h"
#include "services/launcher/Launcher.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fw::cli {

namespace {

// The configuration, or none after saying why it cannot be read.
std::optional<AppConfig> readConfigFile(const std::optional<std::string>& option, Io& io) {
    LoadedConfig loaded = loadConfig(option);
    if (!loaded.config) io.err << loaded.error << "\n";
    return std::move(loaded.config);
}

int open(const Args& args, Io& io) {
    ArgParser parser(args, {"--new-window", "--dry-run"}, {"--in", "--config"});
    parser.expectPositionals(1, 1);
    const auto id = parser.value("--in");
    // Checked before the configuration is read, so wrong use gives status 2 even when the file is
    // broken too.
    if (!id) throw UsageError{"--in ENTRY_ID is required"};
    const std::string& url = parser.positionals().front();
    const bool newWindow = parser.has("--new-window");

    const auto config = readConfigFile(parser.value("--config"), io);
    if (!config) return 1;
    // Points into `config`, which must outlive every use of it. There is no early exit from the
    // loop, so if two entries share an id the last one is used.
    const Entry* entry = nullptr;
    for (const Entry& e : config->entries)
        if (e.id == *id) entry = &e;
    if (!entry) {
        io.err << "No entry with id " << printable(*id) << "\n";
        return 1;
    }

    // The launcher finishes on an event loop; the command line has none of its own.
    int argc = 1;
    // Declared before `app` so that they are destroyed after it: QCoreApplication refers to argc
    // and argv as long as it exists.
    char name[] = "forkwright";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);

    LinuxAppRegistry apps;
    LinuxWorkspace workspace(apps);
    Launcher launcher(workspace);
    if (parser.has("--dry-run")) {
        const LaunchPlan plan = launcher.plan(*entry, url, newWindow);
        const nlohmann::json json = {
            {"kind", kindName(plan.kind)}, {"arguments", plan.arguments}, {"display", plan.display}};
        io.out << json.dump() << "\n";
        return 0;
    }

    QEventLoop loop;
    std::optional<std::string> error;
    // The callback captures `error` and `loop` by reference; both stay alive because this function
    // waits in exec until quit is called. No failure text means success.
    launcher.open(url, *entry, newWindow, [&](std::optional<std::string> failure) {
        error = std::move(failure);
        loop.quit();
    });
    loop.exec();
    if (error) {
        io.err << "Couldn't open " << printable(entry->fullName()) << "\n" << printable(*error) << "\n";
        return 1;
    }
    return 0;
}

} // namespace

Command openCommand() {
    return {"open", "URL --in ENTRY_ID [--new-window] [--dry-run] [--config FILE]",
            "Open a link in one entry of the configuration; --dry-run prints the launch plan as JSON instead",
            open};
}

} // namespace fw::cli
