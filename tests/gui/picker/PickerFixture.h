#pragma once

#include "core/model/AppConfig.h"
#include "gui/picker/Scheduler.h"

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fw::test {

// Entries "Browser i" with ids e0, e1, ...; odd ones carry the profile "Work".
inline std::vector<Entry> entries(std::size_t count, const std::string& appPath = "/bin/sh") {
    std::vector<Entry> result;
    for (std::size_t i = 0; i < count; ++i) {
        Entry entry;
        entry.id = "e" + std::to_string(i);
        entry.bundleID = "browser" + std::to_string(i);
        entry.appPath = appPath;
        entry.browserName = "Browser " + std::to_string(i);
        if (i % 2 == 1) entry.profileName = "Work";
        entry.style.label = "Label " + std::to_string(i);
        entry.style.mono = "B" + std::to_string(i);
        entry.style.colorHex = "#3A7BF2";
        entry.defaultStyle = entry.style;
        result.push_back(entry);
    }
    return result;
}

// Deferred tasks kept until the test runs them, in the order they were scheduled.
struct ManualScheduler {
    std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> tasks;

    Scheduler scheduler() {
        return [this](std::chrono::milliseconds delay, std::function<void()> task) {
            tasks.emplace_back(delay, std::move(task));
        };
    }
    void runNext() {
        auto task = std::move(tasks.front().second);
        tasks.erase(tasks.begin());
        task();
    }
};

} // namespace fw::test
