// One change plus its save, with a configuration the size of a heavy user's: 200 entries and
// 1,000 rules. Goal: under 5 ms.
#include "core/config/ConfigJson.h"
#include "services/store/ConfigStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

fw::AppConfig largeConfig() {
    fw::AppConfig config;
    for (int i = 0; i < 200; ++i) {
        fw::Entry entry;
        // Four entries in a row share a browser, which makes 50 browsers. Entry 7 becomes
        // "org.example.Browser1#Profile 7"; the running number keeps the ids unique.
        entry.id = "org.example.Browser" + std::to_string(i / 4) + "#Profile " + std::to_string(i);
        entry.bundleID = "org.example.Browser" + std::to_string(i / 4);
        entry.appPath = "/usr/share/applications/" + entry.bundleID + ".desktop";
        entry.browserName = "Browser " + std::to_string(i / 4);
        entry.profileName = "Profile " + std::to_string(i);
        entry.family = fw::BrowserFamily::chromium;
        entry.launchMode = fw::LaunchMode::chromiumProfile("Profile " + std::to_string(i));
        entry.style = {"Work " + std::to_string(i), "Br", "#2F5FD0", "W", fw::IconMode::app, std::nullopt};
        entry.defaultStyle = entry.style;
        config.entries.push_back(std::move(entry));
    }
    for (int i = 0; i < 1000; ++i) {
        fw::Rule rule;
        rule.id = fw::Uuid::random();
        rule.pattern = "docs" + std::to_string(i) + ".example.org/path/to/page";
        // Multiples of 3 search for a substring, 334 rules in all, and the other 666 are domain
        // rules.
        rule.kind = i % 3 ? fw::RuleKind::domain : fw::RuleKind::contains;
        // Five rules point at each entry: rule 205 takes entry 5.
        rule.targetID = config.entries[static_cast<std::size_t>(i % 200)].id;
        if (i % 10 == 0) rule.sourceApp = fw::SourceApp{"org.gnome.Evolution", "Evolution"};
        config.rules.push_back(std::move(rule));
    }
    return config;
}

void BM_ChangeAndSave(benchmark::State& state) {
    QTemporaryDir folder;
    {
        // The first store puts the large configuration in the folder and is destroyed at the end
        // of the block, so two stores are never open on the folder at once.
        fw::ConfigStore seed(folder.path(), fw::StoreServices{[] { return fw::BrowserScan{}; }});
        seed.setConfig(largeConfig());
    }
    fw::ConfigStore store(folder.path(), fw::StoreServices{[] { return fw::BrowserScan{}; }});
    bool visible = false;
    for (auto _ : state) {
        // The value flips on each pass so that there is a difference to save; setting the same
        // value again might save nothing.
        visible = !visible;
        store.updateEntry(store.config().entries[100].id,
                          [&](fw::Entry& entry) { entry.isVisible = visible; });
    }
    // Encoded once more after the loop, so reporting the size costs no measured time.
    state.counters["bytes"] = static_cast<double>(fw::writeConfig(store.config()).size());
}
BENCHMARK(BM_ChangeAndSave)->Unit(benchmark::kMillisecond);

// The same change without the disk: what the store itself costs (copy, compare, encode).
void BM_EncodeOnly(benchmark::State& state) {
    const fw::AppConfig config = largeConfig();
    // Just the encoding to text is timed here, with no store involved. Set against the full change
    // and save, it shows how much of that is spent on the JSON.
    for (auto _ : state) benchmark::DoNotOptimize(fw::writeConfig(config));
}
BENCHMARK(BM_EncodeOnly)->Unit(benchmark::kMillisecond);

// The floor of any durable save on this disk: the same bytes written and flushed, nothing else.
void BM_FlushFloor(benchmark::State& state) {
    QTemporaryDir folder;
    // Encoded once before the loop, so the floor has the size of a real save but not the cost of
    // making the text.
    const std::string bytes = fw::writeConfig(largeConfig());
    const std::string path = folder.filePath(QStringLiteral("floor.json")).toStdString();
    for (auto _ : state) {
        // Each pass empties the file and writes it whole again; the first one also creates it,
        // readable and writable by its owner alone. The flush that follows is what makes this a
        // floor for durable saves, since a plain write may stay in memory.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
    }
}
BENCHMARK(BM_FlushFloor)->Unit(benchmark::kMillisecond);

} // namespace
