/*
 * Drives an AppDelegate over a fake platform, a temporary home and a settings file, and checks
 * which window each way of starting brings up. A plain start opens the settings window; a link
 * received beforehand, a login start or a relaunch after an update keeps it closed. Links must
 * therefore be passed in before start(), and they reach the picker only once queued events have
 * run.
 */
#include "app/shell/AppDelegate.h"

#include "app/shell/StartOptions.h"
#include "core/intake/IncomingLink.h"
#include "gui/picker/PickerController.h"
#include "gui/picker/PickerModel.h"
#include "gui/settings/SettingsWindowController.h"
#include "platform/fake/FakePlatform.h"
#include "support/ScopedEnv.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace fw {
namespace {

StartOptions atLogin() {
    StartOptions options;
    options.atLogin = true;
    return options;
}

class AppDelegateTest : public ::testing::Test {
protected:
    // Code that looks up the home or configuration directory lands in the temporary one, not in
    // the user's own.
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        env_.set("HOME", home_.path().toStdString());
        env_.set("XDG_CONFIG_HOME", (home_.path() + "/config").toStdString());
    }

    // Delegates made in one test share platform_ and settings_, so making a second one acts as the
    // next launch with the same stored settings.
    std::unique_ptr<AppDelegate> make(StartOptions options = {}) {
        return std::make_unique<AppDelegate>(platform_, settings_, std::move(options));
    }

    // There may be no window yet, which counts as not shown.
    static bool settingsShown(AppDelegate& delegate) {
        SettingsWindowController& controller = delegate.settings();
        return controller.window() && controller.window()->isVisible();
    }

    // Lets queued routing run.
    static void settle() {
        // Several passes, because handling one event may queue another.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    // Declared first because settings_ builds its path from it. Members are destroyed in reverse,
    // so the settings are written out before the directory is removed.
    QTemporaryDir home_;
    test::ScopedEnv env_;
    FakePlatform platform_;
    QSettings settings_{home_.path() + "/settings.ini", QSettings::IniFormat};
};

TEST_F(AppDelegateTest, StartOpensSettingsWithoutLinkLoginOrUpdate) {
    auto delegate = make();
    delegate->start();
    EXPECT_TRUE(settingsShown(*delegate));
}

TEST_F(AppDelegateTest, LinkAtLaunchKeepsSettingsClosedAndShowsThePicker) {
    auto delegate = make();
    delegate->openLinks({"https://example.org/start"}, std::nullopt);
    delegate->start();
    settle();
    EXPECT_TRUE(delegate->receivedLinkAtLaunch());
    EXPECT_FALSE(settingsShown(*delegate));
    ASSERT_TRUE(delegate->picker().isShowing());
    EXPECT_EQ(delegate->picker().model()->link(), "https://example.org/start");
}

TEST_F(AppDelegateTest, UnacceptedSchemesStillCountAsALinkAtLaunch) {
    auto delegate = make();
    // The link is not accepted, so no picker appears, yet its arrival alone is enough to keep the
    // settings window closed.
    delegate->openLinks({"mailto:someone@example.org"}, std::nullopt);
    delegate->start();
    settle();
    EXPECT_FALSE(settingsShown(*delegate));
    EXPECT_FALSE(delegate->picker().isShowing());
}

TEST_F(AppDelegateTest, AtLoginLeavesTheRelaunchKeyAlone) {
    settings_.setValue("relaunchingAfterUpdate", true);
    auto delegate = make(atLogin());
    delegate->start();
    EXPECT_FALSE(settingsShown(*delegate));
    // The key stays for a later start that is not a login start.
    EXPECT_TRUE(settings_.contains("relaunchingAfterUpdate"));
}

TEST_F(AppDelegateTest, RelaunchAfterUpdateRemovesTheKeyOnce) {
    settings_.setValue("relaunchingAfterUpdate", true);
    {
        auto delegate = make();
        delegate->start();
        EXPECT_FALSE(settingsShown(*delegate));
        EXPECT_FALSE(settings_.contains("relaunchingAfterUpdate"));
    }
    // The first delegate is gone and the key with it, so this launch counts as an ordinary one and
    // opens the window.
    auto next = make();
    next->start();
    EXPECT_TRUE(settingsShown(*next));
}

TEST_F(AppDelegateTest, ReopenAndSettingsActionShowTheWindow) {
    // A login start leaves the window closed, so it is reopen() that shows it below.
    auto delegate = make(atLogin());
    delegate->start();
    delegate->reopen();
    EXPECT_TRUE(settingsShown(*delegate));
    // Closed again so that the action has something to prove.
    delegate->settings().window()->close();
    EXPECT_FALSE(settingsShown(*delegate));
    delegate->runAction("settings");
    EXPECT_TRUE(settingsShown(*delegate));
}

TEST_F(AppDelegateTest, MenuTestLinkShowsThePickerWithATestLink) {
    auto delegate = make(atLogin());
    delegate->start();
    delegate->runAction("test-link");
    settle();
    ASSERT_TRUE(delegate->picker().isShowing());
    EXPECT_EQ(delegate->picker().model()->link(), IncomingLink::testURL());
}

TEST_F(AppDelegateTest, OpeningSettingsAtStartScansTheBrowsersOnce) {
    platform_.appRegistry.addBrowser("chromium", "/usr/share/applications/chromium.desktop", "Chromium");
    // Measures what one scan costs in registry queries instead of fixing a number. The delegate
    // made here is destroyed at the end of its statement.
    const int oneScan = [&] {
        const int before = platform_.appRegistry.queries();
        make()->store();
        return platform_.appRegistry.queries() - before;
    }();
    // With a cost of zero the comparisons below would hold without any scan.
    ASSERT_GT(oneScan, 0);

    // Started by hand, and started with --settings (which opens the window after start()).
    for (const bool withSettingsOption : {false, true}) {
        StartOptions options;
        options.showSettings = withSettingsOption;
        auto delegate = make(options);
        // Counted from after the delegate is made. If a scan costs 3 queries, the difference must
        // be 3 once the window is first shown, even when openSettings() follows start(), and 6
        // after the later call.
        const int before = platform_.appRegistry.queries();
        delegate->start();
        if (withSettingsOption) delegate->openSettings();
        EXPECT_TRUE(settingsShown(*delegate));
        EXPECT_EQ(platform_.appRegistry.queries() - before, oneScan) << "--settings: " << withSettingsOption;
        // Showing the window again later looks for newly installed browsers.
        delegate->openSettings();
        EXPECT_EQ(platform_.appRegistry.queries() - before, 2 * oneScan);
    }
}

TEST_F(AppDelegateTest, ServicesAreMadeOnce) {
    auto delegate = make();
    // Compares addresses: a second call must return the same object, not an equal new one.
    EXPECT_EQ(&delegate->store(), &delegate->store());
    EXPECT_EQ(&delegate->picker(), &delegate->picker());
    EXPECT_EQ(&delegate->settings(), &delegate->settings());
}

} // namespace
} // namespace fw
