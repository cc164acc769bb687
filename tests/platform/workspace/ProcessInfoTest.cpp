/*
 * Checks how systemd unit names become application IDs, then reads the test's own process for its
 * parent, name and unit leader.
 */
#include "platform/linux/ProcessInfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace fw {
namespace {

TEST(ProcessInfo, ApplicationIDFromSystemdUnit) {
    const std::pair<const char*, const char*> rows[] = {
        {"app-gnome-org.gnome.Terminal-4242.scope", "org.gnome.Terminal"},
        {"app-org.mozilla.firefox-123.scope", "org.mozilla.firefox"},
        {"/user.slice/user-1000.slice/user@1000.service/app.slice/app-flatpak-org.chromium.Chromium-77.scope",
         "org.chromium.Chromium"},
        {"app-kde-firefox\\x2desr@a1b2.service", "firefox-esr"},
        {"app-gnome-google\\x2dchrome-9.scope", "google-chrome"},
        {"app-firefox.service", "firefox"},
        {"session-2.scope", ""},
        {"app.slice", ""},
        {"app-noscope", ""},
        {"", ""},
    };
    for (const auto& [unit, id] : rows) EXPECT_EQ(proc::appIDFromUnit(unit), id) << unit;
}

TEST(ProcessInfo, OwnProcess) {
    EXPECT_EQ(proc::parent(getpid()), getppid());
    EXPECT_EQ(proc::shortName(getpid()), "test_platform_w"); // cut to 15 bytes by the kernel
    EXPECT_GT(proc::unitLeader(getpid()), 0);
    EXPECT_EQ(proc::parent(-5), std::nullopt);
    // Linux pids stay below 4194305, so this one cannot exist.
    EXPECT_EQ(proc::shortName(999999999), "");
}

} // namespace
} // namespace fw
