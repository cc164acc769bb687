/*
 * Fills the fake registry by hand and checks that its lookups answer from those entries, including
 * after one is replaced or removed.
 */
#include "platform/fake/FakeAppRegistry.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(FakeAppRegistry, AnswersFromTheScriptedEntries) {
    FakeAppRegistry registry;
    registry.addBrowser("chromium", "/usr/share/applications/chromium.desktop", "Chromium");
    registry.add({"mail", "/apps/mail.desktop", "Mail", "mail %u", "", "", false},
                 {"x-scheme-handler/mailto"});
    registry.addBrowser("firefox", "/apps/firefox.desktop", "Firefox");
    // The same ID again replaces the earlier entry, so chromium is listed once, with the new path.
    registry.addBrowser("chromium", "/home/u/.local/share/applications/chromium.desktop", "Chromium");

    EXPECT_EQ(registry.webLinkHandlers(),
              (std::vector<InstalledApp>{
                  {"chromium", "/home/u/.local/share/applications/chromium.desktop", "chromium"},
                  {"firefox", "/apps/firefox.desktop", "firefox"}}));
    // An ID is also found with its ".desktop" suffix, and an entry by its full path.
    EXPECT_EQ(registry.find("mail.desktop")->name, "Mail");
    EXPECT_EQ(registry.find("/apps/firefox.desktop")->id, "firefox");

    registry.remove("firefox");
    EXPECT_EQ(registry.find("firefox"), std::nullopt);
    // Chromium and Mail remain.
    EXPECT_EQ(registry.visibleApps().size(), 2u);
}

} // namespace
} // namespace fw
