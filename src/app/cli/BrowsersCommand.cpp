/*
 * Defines the command that scans for browsers and prints the result as text or JSON. The arguments
 * are checked before the scan, so a usage error costs no disk work.
 */
#include "app/cli/ArgParser.h"
#include "app/cli/Commands.h"
#include "core/config/ConfigJson.h"
#include "platform/linux/LinuxAppRegistry.h"
#include "services/discovery/BrowserDiscovery.h"
#include "services/discovery/ScanReport.h"

#include <QDir>

#include <cstdlib>

namespace fw::cli {

Command browsersCommand() {
    return {"browsers", "[--json]", "Scan the installed browsers and list the entries found for them",
            [](const Args& args, Io& io) {
                const ArgParser parser(args, {"--json"}, {});
                parser.expectPositionals(0, 0);
                LinuxAppRegistry apps;
                const char* configHome = std::getenv("XDG_CONFIG_HOME");
                // getenv gives null for an unset variable, from which no string may be built, so
                // an empty one is passed instead.
                const BrowserDiscovery discovery(apps, QDir::homePath().toStdString(),
                                                 configHome ? configHome : "");
                const BrowserScan scan = discovery.scan();
                // The JSON gets a line end here, while the text report is printed exactly as
                // scanText returns it.
                if (parser.has("--json"))
                    io.out << dumpJson(scanJson(scan)) << '\n';
                else
                    io.out << scanText(scan);
                return 0;
            }};
}

} // namespace fw::cli
