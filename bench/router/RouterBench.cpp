#include "core/rules/MatchSubject.h"
#include "core/rules/Router.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// `count` rules over 200 entries, none of which matches the benchmark link. With `mixed`, the
// kinds take turns (domain, exact, substring, regular expression), so a quarter are regular
// expressions; otherwise only domain and exact-host rules.
fw::AppConfig rules(int count, bool mixed) {
    fw::AppConfig config;
    for (int i = 0; i < 200; ++i) {
        fw::Entry entry;
        entry.id = "browser-" + std::to_string(i);
        entry.appPath = "/usr/share/applications/browser-" + std::to_string(i) + ".desktop";
        config.entries.push_back(entry);
    }
    for (int i = 0; i < count; ++i) {
        fw::Rule rule;
        const std::string n = std::to_string(i);
        switch (i % (mixed ? 4 : 2)) {
        case 0:
            rule.kind = fw::RuleKind::domain;
            rule.pattern = "site" + n + ".example.com";
            break;
        case 1:
            rule.kind = fw::RuleKind::exact;
            rule.pattern = "host" + n + ".example.net";
            break;
        case 2:
            rule.kind = fw::RuleKind::contains;
            rule.pattern = "/Project-" + n + "/";
            break;
        default:
            rule.kind = fw::RuleKind::regex;
            rule.pattern = "^https://(www\\.)?tracker" + n + "\\.example\\.org/issue/\\d+";
            break;
        }
        rule.targetID = config.entries[static_cast<std::size_t>(i) % config.entries.size()].id;
        config.rules.push_back(rule);
    }
    return config;
}

const std::string url = "https://docs.example.org/guide/start?utm_source=mail&id=12345#section-2";
const std::optional<std::string> source = "org.gnome.Evolution";
const fw::EntryAvailability available = [](const fw::Entry&) { return true; };

// Trying every rule in list order.
void BM_FirstMatchWalk(benchmark::State& state) {
    const fw::AppConfig config = rules(static_cast<int>(state.range(0)), state.range(1) != 0);
    // Compile every pattern before timing.
    benchmark::DoNotOptimize(fw::Router::firstMatch(url, source, config, available));
    for (auto _ : state) {
        auto match = fw::Router::firstMatch(url, source, config, available);
        benchmark::DoNotOptimize(match);
    }
}

// The same question through the index the running program keeps.
void BM_FirstMatchIndexed(benchmark::State& state) {
    const fw::AppConfig config = rules(static_cast<int>(state.range(0)), state.range(1) != 0);
    const fw::RuleIndex index(config.rules);
    benchmark::DoNotOptimize(fw::Router::firstMatch(url, source, config, index, available));
    for (auto _ : state) {
        auto match = fw::Router::firstMatch(url, source, config, index, available);
        benchmark::DoNotOptimize(match);
    }
}

// Floor: reading the link's host and lower-cased text, which any rule lookup needs.
void BM_LinkPreparation(benchmark::State& state) {
    for (auto _ : state) {
        fw::MatchSubject link(url);
        benchmark::DoNotOptimize(link.host());
        benchmark::DoNotOptimize(link.lowered());
    }
}

// Building the index, which happens once per change of the rules.
void BM_IndexBuild(benchmark::State& state) {
    const fw::AppConfig config = rules(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        fw::RuleIndex index(config.rules);
        benchmark::DoNotOptimize(index);
    }
}

// Arguments: rule count, mixed kinds (1) or host rules only (0).
BENCHMARK(BM_LinkPreparation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstMatchWalk)->Args({20, 1})->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstMatchIndexed)
    ->Args({20, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexBuild)->Args({1000, 1})->Unit(benchmark::kMicrosecond);

} // namespace
