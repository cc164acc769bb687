// A scan of a home with six catalog browsers installed; Brave's profile list is refused, so
// its folders are probed (Default and "Profile 1" to "Profile 50").

#include "platform/fake/FakeAppRegistry.h"
#include "platform/linux/LinuxAppRegistry.h"
#include "services/discovery/BrowserDiscovery.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// An output stream does not create folders, so the parents are made first. The temporary stream
// closes at the end of its statement, which puts the content in the file before the next step.
void writeFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Builds the list as an object keyed by folder name, with a comma before each profile but the
// first. For 3 the folders are "Default", "Profile 1" and "Profile 2", named "Person 0" to "Person
// 2".
std::string localState(int profiles) {
    std::string cache;
    for (int i = 0; i < profiles; ++i) {
        const std::string folder = i == 0 ? "Default" : "Profile " + std::to_string(i);
        cache += (i ? "," : "") + std::string("\"") + folder + "\":{\"name\":\"Person " + std::to_string(i) +
                 "\",\"avatar_icon\":\"chrome://theme/IDR_PROFILE_AVATAR_26\",\"active_time\":1797403517.9}";
    }
    // Real lists carry much else beside the profiles.
    std::string padding(20000, 'x');
    return "{\"browser\":{\"padding\":\"" + padding + "\"},\"profile\":{\"info_cache\":{" + cache + "}}}";
}

// Holds the temporary folders and a fake registry that describe the same six browsers. Building
// one also changes the environment of the whole process, and destroying it removes the folders.
class SixBrowsers {
public:
    SixBrowsers() {
        const std::string root = dir_.path().toStdString();
        home_ = root + "/home";
        dataHome_ = root + "/data-home";
        dataDirs_ = root + "/data-dirs";
        // This folder stays empty. With XDG_DATA_DIRS pointing at it, the launchers installed on
        // the machine stay out of the scan.
        fs::create_directories(dataDirs_);
        const char* browsers[] = {"google-chrome",  "firefox",        "brave-browser",
                                  "microsoft-edge", "vivaldi-stable", "chromium"};
        for (const char* id : browsers) {
            const std::string path = dataHome_ + "/applications/" + id + ".desktop";
            // The same path goes to the disk and to the fake registry, so both benchmarks look at
            // the same browsers. The entry names the http and https schemes to count as a web
            // browser.
            writeFile(
                path,
                std::string("[Desktop Entry]\nType=Application\nName=") + id +
                    "\nExec=true %U\nMimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;\n");
            fake_.addBrowser(id, path);
        }
        // These four lists hold 3 + 2 + 1 + 4 = 10 profiles. Two from Firefox and three Brave
        // folders bring the total to 15, the minimum that checkScan accepts.
        writeFile(home_ + "/.config/google-chrome/Local State", localState(3));
        writeFile(home_ + "/.config/microsoft-edge/Local State", localState(2));
        writeFile(home_ + "/.config/vivaldi/Local State", localState(1));
        writeFile(home_ + "/.config/chromium/Local State", localState(4));
        // The default profile comes second in the text and is also named by the install section,
        // so file order alone does not tell which one it is.
        writeFile(home_ + "/.config/mozilla/firefox/profiles.ini",
                  "[Profile1]\nName=Work\nPath=b.work\n\n[Profile0]\nName=default-esr\nPath=a.default-esr\n\n"
                  "[Install3B6073811A6ABF12]\nDefault=a.default-esr\nLocked=1\n");
        const std::string brave = home_ + "/.config/BraveSoftware/Brave-Browser";
        // This list exists on disk, but the reader passed in discovery() refuses it. The folders
        // below are what a probe can find instead: three of the names it tries.
        writeFile(brave + "/Local State", localState(3));
        for (const char* folder : {"Default", "Profile 1", "Profile 2"})
            writeFile(brave + "/" + folder + "/Preferences", "{}");
        // Point this process at the temporary folders for the registry.
        ::setenv("HOME", home_.c_str(), 1);
        ::setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
        ::setenv("XDG_DATA_DIRS", dataDirs_.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }

    fw::BrowserDiscovery discovery(fw::AppRegistry& apps) const {
        return fw::BrowserDiscovery(apps, home_, "", [](const std::string& path) {
            // The refusal is made up here instead of through file permissions, which would not
            // stop a process running as root. It covers any path under the Brave folder, not just
            // the profile list.
            if (path.find("Brave-Browser") != std::string::npos) return fw::FileRead{false, EACCES, {}};
            return fw::readRegularFile(path);
        });
    }
    fw::FakeAppRegistry& fake() { return fake_; }

private:
    QTemporaryDir dir_;
    std::string home_;
    std::string dataHome_;
    std::string dataDirs_;
    fw::FakeAppRegistry fake_;
};

// Log lines are formatted as usual but not written: a terminal would time its own scrolling.
void discardMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

SixBrowsers& fixture() {
    // Set before the static is built, so that messages logged during the setup are dropped too.
    // The folders are made once, on the first call, and shared by both benchmarks.
    qInstallMessageHandler(discardMessage);
    static SixBrowsers instance;
    return instance;
}

// One blocked browser is expected, Brave, and at least 15 entries. After SkipWithError the timed
// loop makes no passes, so a broken setup shows up as an error instead of a fast time.
void checkScan(benchmark::State& state, const fw::BrowserScan& scan) {
    if (scan.blocked.size() != 1 || scan.entries.size() < 15) state.SkipWithError("unexpected scan result");
}

// The whole scan: desktop entries read through GIO, profile lists, folder probes, entries.
void BM_ScanSixBrowsers(benchmark::State& state) {
    fw::LinuxAppRegistry registry;
    const fw::BrowserDiscovery discovery = fixture().discovery(registry);
    // This scan is not timed. It checks the setup and also warms the file caches, so the loop
    // measures repeated scans.
    checkScan(state, discovery.scan());
    for (auto _ : state) benchmark::DoNotOptimize(discovery.scan());
}
BENCHMARK(BM_ScanSixBrowsers)->Unit(benchmark::kMillisecond);

// The same scan with the registry answered from memory: profile lists and probes only.
void BM_ScanSixBrowsersProfilesOnly(benchmark::State& state) {
    const fw::BrowserDiscovery discovery = fixture().discovery(fixture().fake());
    checkScan(state, discovery.scan());
    for (auto _ : state) benchmark::DoNotOptimize(discovery.scan());
}
BENCHMARK(BM_ScanSixBrowsersProfilesOnly)->Unit(benchmark::kMillisecond);

} // namespace
