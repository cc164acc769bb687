/*
 * Loads a configuration folder into a ConfigStore, gives the store a real browser scan, and prints
 * the entries it ends up with. The text form goes through printEntries, which compares the listed
 * entries with those offered in the picker; the JSON form writes the entries of the configuration
 * itself. The registry and the discovery object are built first because the store's services refer
 * to them.
 */
#include "app/cli/ArgParser.h"
#include "app/cli/Commands.h"
#include "app/cli/ConfigPath.h"
#include "core/config/ConfigJson.h"
#include "core/text/Printable.h"
#include "platform/linux/LinuxAppRegistry.h"
#include "services/discovery/BrowserDiscovery.h"
#include "services/store/ConfigStore.h"

#include <QDir>

#include <cstdlib>

namespace fw::cli {

namespace {

// One line per listed entry: its number key in the picker, or why it has none.
void printEntries(const ConfigStore& store, std::ostream& out) {
    // Keys are worked out from the picker's entries only, so a listed entry that the picker leaves
    // out has no number to look up.
    const std::map<std::string, int> keys = numberKeys(store.pickerEntries());
    std::set<std::string> offered;
    for (const Entry& entry : store.pickerEntries()) offered.insert(entry.id);
    for (const Entry& entry : store.listedEntries()) {
        std::string key = "-";
        // The order decides the label: a hidden entry says "hidden" even if it is also absent from
        // the picker. An offered entry without a number keeps "-".
        if (!entry.isVisible)
            key = "hidden";
        else if (!offered.contains(entry.id))
            key = "missing";
        else if (const auto found = keys.find(entry.id); found != keys.end())
            key = std::to_string(found->second);
        // Pads the key to a column of 8: "-" gets 7 spaces and "missing" gets 1. A key of 8 or
        // more characters would still get one space.
        out << key << std::string(key.size() < 8 ? 8 - key.size() : 1, ' ') << printable(entry.fullName())
            << "  (" << printable(entry.id) << ")\n";
    }
    if (store.listedEntries().empty()) out << "No entries are listed: no known browser is installed.\n";
}

} // namespace

Command rescanCommand() {
    return {"rescan", "[--json] [--config-dir DIR]",
            "Load the configuration, rescan the installed browsers as at start-up, and list the entries",
            [](const Args& args, Io& io) {
                const ArgParser parser(args, {"--json"}, {"--config-dir"});
                parser.expectPositionals(0, 0);
                const std::string folder =
                    parser.value("--config-dir").value_or(defaultConfigPath().parent_path().string());

                LinuxAppRegistry apps;
                const char* configHome = std::getenv("XDG_CONFIG_HOME");
                // An unset variable comes back as a null pointer, which is passed on as an empty
                // string.
                const BrowserDiscovery discovery(apps, QDir::homePath().toStdString(),
                                                 configHome ? configHome : "");
                // The callback captures discovery by reference and the store gets the address of
                // apps, so both must outlive it.
                const ConfigStore store(
                    QString::fromStdString(folder),
                    StoreServices{[&discovery] { return discovery.scan(); }, nullptr, &apps});

                if (parser.has("--json")) {
                    nlohmann::json entries = nlohmann::json::array();
                    for (const Entry& entry : store.config().entries) entries.push_back(toJson(entry));
                    io.out << dumpJson({{"entries", entries}}) << '\n';
                } else {
                    printEntries(store, io.out);
                }
                return 0;
            }};
}

} // namespace fw::cli
