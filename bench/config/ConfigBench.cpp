/*
 * Times the JSON form of a configuration in four ways: a read followed by a write, the read alone,
 * the write alone, and a bare scan by the JSON library. Each case builds its input with the same
 * generator before its timed loop, so neither making the configuration nor, where a text is read,
 * first encoding it is counted.
 */
#include "core/config/ConfigJson.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A large but plausible configuration: 200 entries and 1,000 rules, a quarter of them limited to a source.
fw::AppConfig largeConfig() {
    fw::AppConfig config;
    for (int i = 0; i < 200; ++i) {
        fw::Entry entry;
        const std::string n = std::to_string(i);
        // The parity of the number picks the browser, and the same test is repeated for name,
        // family and launch mode so that an entry stays consistent. Number 7 gives the id
        // "chromium#Profile 7".
        entry.bundleID = i % 2 ? "chromium" : "firefox-esr";
        entry.id = entry.bundleID + "#Profile " + n;
        entry.appPath = "/usr/share/applications/" + entry.bundleID + ".desktop";
        entry.browserName = i % 2 ? "Chromium" : "Firefox";
        entry.profileName = "Profile " + n;
        entry.family = i % 2 ? fw::BrowserFamily::chromium : fw::BrowserFamily::firefox;
        entry.launchMode =
            i % 2 ? fw::LaunchMode::chromiumProfile("Profile " + n) : fw::LaunchMode::firefoxProfile(n);
        entry.style = {"Profile " + n, "P" + n, "#4285F4", "P", fw::IconMode::badge, std::nullopt};
        entry.defaultStyle = entry.style;
        if (i % 10 == 0) entry.removed = false;
        config.entries.push_back(std::move(entry));
    }
    for (int i = 0; i < 1000; ++i) {
        fw::Rule rule;
        rule.id = fw::Uuid::random();
        // Multiples of 4 get a regular expression and the rest a domain: 5 gives
        // "site5.example.com". The kind below uses the same test, so pattern and kind agree.
        rule.pattern = i % 4 ? "site" + std::to_string(i) + ".example.com"
                             : "^https://[a-z]+\\.example/" + std::to_string(i);
        rule.kind = i % 4 ? fw::RuleKind::domain : fw::RuleKind::regex;
        // The rules wrap round the entries, five to each: rule 203 points at entry 3. The entries
        // must therefore be filled in first.
        rule.targetID = config.entries[static_cast<std::size_t>(i) % 200].id;
        // Remainder 1 falls on domain rules only, so no regular expression here has a source.
        if (i % 4 == 1) rule.sourceApp = fw::SourceApp{"org.gnome.Evolution", "Evolution"};
        config.rules.push_back(std::move(rule));
    }
    return config;
}

void readPlusWrite(benchmark::State& state) {
    const fw::AppConfig config = largeConfig();
    const std::string text = fw::writeConfig(config);
    for (auto _ : state) {
        fw::ConfigReadResult read = fw::readConfig(text);
        std::string written = fw::writeConfig(*read.config);
        benchmark::DoNotOptimize(written);
    }
    // The factor 2 counts the text once for the read and once for the write: 10 passes over
    // 300,000 bytes report 6,000,000.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
    state.counters["fileBytes"] = static_cast<double>(text.size());
}
BENCHMARK(readPlusWrite)->Unit(benchmark::kMillisecond);

// The floor for reading: the JSON library scanning the same text with a handler that keeps nothing.
// readPlusWrite divided by this is a figure that a busy machine disturbs far less than raw times.
class DiscardingHandler : public nlohmann::json_sax<nlohmann::json> {
public:
    // True tells the parser to go on; false from any callback would end the scan early and make
    // the floor too low.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};

void scanFloor(benchmark::State& state) {
    const std::string text = fw::writeConfig(largeConfig());
    for (auto _ : state) {
        DiscardingHandler handler;
        // No document tree is built: the library calls the handler for each token and returns just
        // whether the parse succeeded.
        benchmark::DoNotOptimize(nlohmann::json::sax_parse(text, &handler));
    }
}
BENCHMARK(scanFloor)->Unit(benchmark::kMillisecond);

void readOnly(benchmark::State& state) {
    const std::string text = fw::writeConfig(largeConfig());
    // The result is a temporary, so freeing the configuration it holds is part of the measured
    // time.
    for (auto _ : state) benchmark::DoNotOptimize(fw::readConfig(text));
}
BENCHMARK(readOnly)->Unit(benchmark::kMillisecond);

void writeOnly(benchmark::State& state) {
    const fw::AppConfig config = largeConfig();
    for (auto _ : state) benchmark::DoNotOptimize(fw::writeConfig(config));
}
BENCHMARK(writeOnly)->Unit(benchmark::kMillisecond);

} // namespace
