/*
 * Builds the default scheduler from one-shot Qt timers tied to the application object's lifetime.
 */
#include "gui/picker/Scheduler.h"

#include <QCoreApplication>
#include <QTimer>

namespace fw {

Scheduler timerScheduler() {
    return [](std::chrono::milliseconds delay, std::function<void()> task) {
        QTimer::singleShot(delay, QCoreApplication::instance(), std::move(task));
    };
}

} // namespace fw
