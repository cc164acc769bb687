/*
 * Checks that the callbacks bundled for the settings pages pass their calls on to the platform and
 * hand its answers back, with a fake platform that is scripted before a call and inspected after
 * it.
 */
#include "gui/pages/PageServices.h"

#include "platform/fake/FakePlatform.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(PageServicesTest, reachTheSystemThroughThePlatform) {
    FakePlatform platform;
    int testLinks = 0;
    // The services keep using the platform after this call, so it has to outlive them; the counter
    // is captured by reference for the same reason.
    const PageServices services = pageServices(platform, nullptr, [&] { ++testLinks; });

    services.testLink();
    EXPECT_EQ(testLinks, 1);

    // Makes the fake refuse, which must come back as false while the attempt is still recorded.
    platform.fakeWorkspace.opensAddresses = false;
    EXPECT_FALSE(services.openAddress("https://example.org/help"));
    EXPECT_EQ(platform.fakeWorkspace.openedAddresses, std::vector<std::string>{"https://example.org/help"});

    // Answers are used up in order, and nullopt stands for a cancelled dialog.
    platform.fakeDialogs.fileAnswers = {"/home/u/.config/chromium/Local State", std::nullopt};
    EXPECT_EQ(services.chooseFile("/home/u/.config/chromium", "Choose “Local State”"),
              "/home/u/.config/chromium/Local State");
    EXPECT_EQ(services.chooseFile("/tmp", "again"), std::nullopt) << "cancelled";
    ASSERT_EQ(platform.fakeDialogs.fileRequests.size(), 2u);
    EXPECT_EQ(platform.fakeDialogs.fileRequests[0].folder, "/home/u/.config/chromium");
    EXPECT_EQ(platform.fakeDialogs.fileRequests[0].message, "Choose “Local State”");

    DesktopApp terminal;
    terminal.id = "org.gnome.Terminal";
    terminal.path = "/apps/org.gnome.Terminal.desktop";
    terminal.name = "Terminal";
    platform.appRegistry.add(terminal);
    // Only the first path belongs to a registered application, so the second choice yields
    // nothing.
    platform.fakeDialogs.applicationAnswers = {"/apps/org.gnome.Terminal.desktop", "/apps/gone.desktop"};
    const std::optional<DesktopApp> chosen = services.chooseApplication();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->id, "org.gnome.Terminal");
    EXPECT_EQ(chosen->name, "Terminal");
    EXPECT_EQ(services.chooseApplication(), std::nullopt) << "a file that is no valid entry";

    platform.fakeWorkspace.running = {RunningApp{42, "org.gnome.Terminal", "Terminal", "", true}};
    EXPECT_EQ(services.runningApplications(), platform.fakeWorkspace.running);
}

} // namespace
} // namespace fw
