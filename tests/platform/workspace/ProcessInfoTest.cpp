#include "platform/linux/ProcessInfo.h"

#include "platform/api/Geometry.h"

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
    EXPECT_EQ(proc::shortName(999999999), "");
}

TEST(Geometry, TopDownConversionAgainstThePrimaryScreen) {
    const Rect primary{0, 0, 1280, 800};
    EXPECT_EQ(fromTopDown(Rect{100, 50, 400, 300}, primary), (Rect{100, 450, 400, 300}));
    // A screen stacked above the primary one has negative y top-down and lies above H here.
    EXPECT_EQ(fromTopDown(Rect{0, -1080, 1920, 1080}, primary), (Rect{0, 800, 1920, 1080}));
    EXPECT_EQ(fromTopDown(Point{40, 30}, primary), (Point{40, 770}));
    // A primary screen not at the origin of the top-down space.
    const Rect shifted{1920, 200, 1280, 800};
    EXPECT_EQ(fromTopDown(Rect{1920, 200, 1280, 800}, shifted), (Rect{0, 0, 1280, 800}));
    for (const Rect& r : {Rect{1, 2, 3, 4}, Rect{-500, 1300, 20, 10}}) {
        EXPECT_EQ(toTopDown(fromTopDown(r, shifted), shifted), r);
    }
    EXPECT_EQ(toTopDown(fromTopDown(Point{7, 9}, shifted), shifted), (Point{7, 9}));
}

} // namespace
} // namespace fw
