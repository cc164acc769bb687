#include "core/rules/Router.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// 1,000 rules, a quarter of them regular expressions, over 200 entries; none matches the link.
fw::AppConfig thousandRules() {
    fw::AppConfig config;
    for (int i = 0; i < 200; ++i) {
        fw::Entry entry;
        entry.id = "browser-" + std::to_string(i);
        entry.appPath = "/usr/share/applications/browser-" + std::to_string(i) + ".desktop";
        config.entries.push_back(entry);
    }
    for (int i = 0; i < 1000; ++i) {
        fw::Rule rule;
        const std::string n = std::to_string(i);
        switch (i % 4) {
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

void BM_FirstMatchNoHit(benchmark::State& state) {
    const fw::AppConfig config = thousandRules();
    const std::string url = "https://docs.example.org/guide/start?utm_source=mail&id=12345#section-2";
    const std::optional<std::string> source = "org.gnome.Evolution";
    const fw::EntryAvailability available = [](const fw::Entry&) { return true; };
    // Compile every pattern before timing.
    benchmark::DoNotOptimize(fw::Router::firstMatch(url, source, config, available));
    for (auto _ : state) {
        auto match = fw::Router::firstMatch(url, source, config, available);
        benchmark::DoNotOptimize(match);
    }
}
BENCHMARK(BM_FirstMatchNoHit)->Unit(benchmark::kMicrosecond);

} // namespace
