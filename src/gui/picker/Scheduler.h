#pragma once

#include <chrono>
#include <functional>

namespace fw {

// Runs a task once on the main thread after a delay on a monotonic clock. Tasks hold their
// owners weakly and check them when they run. Tests replace it to run tasks by hand.
using Scheduler = std::function<void(std::chrono::milliseconds delay, std::function<void()> task)>;

// The event loop's timers.
Scheduler timerScheduler();

} // namespace fw
