// A separate process that saves through a ConfigStore, for tests that kill it mid-save or run it
// as another user.
//
//   store_save_helper loop FOLDER     saves ever-changing configurations until killed; prints
//                                     "ready" once the first one is on disk
//   store_save_helper change FOLDER   makes two changes; prints "warnings=N" for the warnings
//                                     logged in forkwright.config
#include "services/store/ConfigStore.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int warnings = 0;

void countWarnings(QtMsgType type, const QMessageLogContext& context, const QString&) {
    if (type == QtWarningMsg && context.category && std::strcmp(context.category, "forkwright.config") == 0)
        ++warnings;
}

// Configuration number `n`: its rule count follows from its version, so a reader can tell a
// complete document from a mix of two.
fw::AppConfig configuration(std::int64_t n) {
    fw::AppConfig config;
    config.version = n;
    const std::int64_t count = 1 + (n * 37) % 200;
    for (std::int64_t k = 0; k < count; ++k) {
        fw::Rule rule;
        rule.id = fw::Uuid::random();
        rule.pattern = "site-" + std::to_string(n) + "-" + std::to_string(k) + ".example/path";
        rule.targetID = "firefox";
        config.rules.push_back(std::move(rule));
    }
    return config;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    const std::string mode = argv[1];
    qInstallMessageHandler(countWarnings);
    fw::ConfigStore store(QString::fromLocal8Bit(argv[2]),
                          fw::StoreServices{[] { return fw::BrowserScan{}; }});

    if (mode == "loop") {
        for (std::int64_t n = 1;; ++n) {
            store.setConfig(configuration(n));
            if (n == 1) {
                std::puts("ready");
                std::fflush(stdout);
            }
        }
    }
    if (mode == "change") {
        store.editConfig([](fw::AppConfig& config) { config.onMatch = fw::OnMatch::preselect; });
        store.editConfig([](fw::AppConfig& config) { config.appearance.rows = 7; });
        std::printf("warnings=%d rows=%lld\n", warnings,
                    static_cast<long long>(store.config().appearance.rows));
        return 0;
    }
    return 2;
}
