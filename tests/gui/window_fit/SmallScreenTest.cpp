// The settings window on the offscreen platform's screens: a 1366 × 768 laptop with a 1920 × 1080
// monitor to its right.
#include "support/GuiTestApp.h"
#include "gui/settings/SettingsWindowController.h"
#include "platform/fake/FakeDefaultHandler.h"
#include "services/defaultbrowser/DefaultBrowser.h"
#include "services/loginitem/LoginItem.h"
#include "services/updater/Updater.h"

#include <QCursor>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fw {
namespace {

// Both rectangles must agree with the screen description in twoScreenApp().
const QRect laptop(0, 0, 1366, 768);
const QRect monitor(1366, 0, 1920, 1080);

QApplication& twoScreenApp() {
    // Set before guiApp() is called, so that an application created there can start with these
    // screens.
    test::offscreenScreens() =
        R"([{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768},
            {"name": "monitor", "x": 1366, "y": 0, "width": 1920, "height": 1080}])";
    return test::guiApp();
}

// Members are built in the order they are declared, and the later ones use the earlier: the
// application comes first, the settings file needs the folder, and the updater needs the settings.
class SmallScreen : public testing::Test {
protected:
    QApplication& app = twoScreenApp();
    QTemporaryDir dir;
    QSettings settings{dir.filePath("settings.ini"), QSettings::IniFormat};
    FakeDefaultHandler handler;
    DefaultBrowser defaultBrowser{handler, "app.forkwright.Forkwright"};
    LoginItem loginItem{
        LoginItemSetup{dir.filePath("autostart/forkwright.desktop"), {}, "/usr/bin/forkwright", true}};
    Updater updater{settings, "1.0"};

    void TearDown() override { QApplication::closeAllWindows(); }

    SettingsServices services() { return SettingsServices{nullptr, defaultBrowser, loginItem, updater}; }
};

// Gives failure messages a readable frame, such as "0,0 1366x768".
std::string describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

TEST_F(SmallScreen, ScreensAreTheConfiguredOnes) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_EQ(QGuiApplication::screens()[0]->availableGeometry(), laptop);
    EXPECT_EQ(QGuiApplication::screens()[1]->availableGeometry(), monitor);
}

TEST_F(SmallScreen, FirstFrameFitsTheLaptopScreenWithThePointer) {
    // The pointer's position selects the screen the window is expected to open on.
    QCursor::setPos(laptop.center());
    SettingsWindowController controller(services(), settings);
    controller.show();
    QCoreApplication::processEvents();
    const SettingsWindow* window = controller.window();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(laptop.contains(frame)) << describe(frame);
    EXPECT_EQ(window->width(), 1120) << "wide enough already";
    // The first size is 800 high, more than the 768 available. The limit applies to the outer
    // frame, so the content is lower still by the height of the title bar.
    EXPECT_EQ(frame.height(), laptop.height()) << "as tall as the screen, frame included";
}

TEST_F(SmallScreen, FirstFrameOnTheRoomyMonitorKeepsTheFirstSize) {
    QCursor::setPos(monitor.center());
    SettingsWindowController controller(services(), settings);
    controller.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.window()->size(), QSize(1120, 800));
    EXPECT_TRUE(monitor.contains(controller.window()->frameGeometry()));
    // geometry() leaves out the frame, so the frame's margins and integer rounding can shift the
    // centre by a few pixels.
    const QPoint offCentre = controller.window()->geometry().center() - monitor.center();
    EXPECT_LE(offCentre.manhattanLength(), 4);
}

TEST_F(SmallScreen, FrameSavedOnAnUnpluggedMonitorComesBackOntoAScreen) {
    {
        // Saved while a third monitor stood right of these two.
        QCursor::setPos(monitor.center());
        SettingsWindowController first(services(), settings);
        first.show();
        // The monitor ends at x = 1366 + 1920 = 3286, so a window at 3400 is on neither screen.
        first.window()->setGeometry(3400, 100, 1100, 1000);
        first.window()->close();
    }
    QCursor::setPos(laptop.center());
    // The second controller learns of the old frame only through the shared settings, which is why
    // the first one is closed and destroyed before this.
    SettingsWindowController second(services(), settings);
    second.show();
    QCoreApplication::processEvents();
    const QRect frame = second.window()->frameGeometry();
    // Either screen will do; what matters is that the whole frame, title bar included, is on one
    // of them.
    EXPECT_TRUE(laptop.contains(frame) || monitor.contains(frame)) << describe(frame);
}

} // namespace
} // namespace fw
