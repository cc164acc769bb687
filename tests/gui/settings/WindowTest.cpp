/*
 * Drives the settings window through its controller, with real widgets on top of a fake default
 * handler, a temporary folder and a temporary settings file. The fixture builds the services first
 * and then the controller that refers to them; tests click, type or use accessibility actions and
 * check both the widgets and the services behind them. Rebuilding the services over the same
 * settings stands for a restart of the program, which is how saved window frames are tested. The
 * last test builds update dialogs directly, without the window.
 */
#include "gui/controls/ButtonStyles.h"
#include "gui/controls/Checkbox.h"
#include "gui/controls/FocusRing.h"
#include "gui/controls/PageHeader.h"
#include "gui/settings/NavButton.h"
#include "gui/settings/SettingsWindowController.h"
#include "gui/settings/SidebarControls.h"
#include "gui/settings/UpdateDialog.h"
#include "gui/theme/Palette.h"
#include "platform/fake/FakeDefaultHandler.h"
#include "services/defaultbrowser/DefaultBrowser.h"
#include "services/loginitem/LoginItem.h"
#include "services/updater/Updater.h"
#include "support/GuiTestApp.h"

#include <QAccessibleActionInterface>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace fw {
namespace {

// The handler counts as this program when its id equals this one; the card's green state depends
// on that match.
constexpr const char* ownId = "app.forkwright.Forkwright";

// The window's services on a fake default handler, a temporary autostart folder and settings file.
class SettingsFixture : public testing::Test {
protected:
    // Comes first because widgets need an application object before they can be created.
    QApplication& app = test::guiApp();
    // The order of these members matters: the settings file lies inside dir, the services use the
    // settings and the handler, and the controller uses the services. Destruction runs backwards,
    // so users go before what they use.
    QTemporaryDir dir;
    QSettings settings{dir.filePath("settings.ini"), QSettings::IniFormat};
    FakeDefaultHandler handler;
    std::unique_ptr<DefaultBrowser> defaultBrowser;
    std::unique_ptr<LoginItem> loginItem;
    std::unique_ptr<Updater> updater;
    std::unique_ptr<SettingsWindowController> controller;

    void SetUp() override {
        handler.names[ownId] = "Forkwright";
        makeServices(true);
    }

    void TearDown() override {
        // The controller and its window go while the services still exist; any other window a test
        // left open is closed after that.
        controller.reset();
        QApplication::closeAllWindows();
    }

    void makeServices(bool installed) {
        // The controller holds references to the services replaced below, so it has to go first.
        // The settings, handler and folder are kept, which lets a second call act as a restart
        // with the saved state intact.
        controller.reset();
        defaultBrowser = std::make_unique<DefaultBrowser>(handler, ownId);
        loginItem = std::make_unique<LoginItem>(
            LoginItemSetup{dir.filePath("autostart/app.forkwright.Forkwright.desktop"),
                           {},
                           "/usr/bin/forkwright",
                           installed});
        updater = std::make_unique<Updater>(settings, "1.0");
    }

    SettingsWindowController& makeController() {
        // The new controller is built before the assignment destroys an old one. Tests that need
        // the old one gone first call makeServices, which resets it.
        controller = std::make_unique<SettingsWindowController>(
            SettingsServices{nullptr, *defaultBrowser, *loginItem, *updater}, settings);
        return *controller;
    }

    SettingsView& shownView() {
        // Reuses an existing controller, so a test can prepare its own, or call makeServices
        // beforehand, and still get the view of the right window.
        if (!controller) makeController();
        controller->show();
        return *controller->window()->view();
    }
};

TEST_F(SettingsFixture, firstShowIsCentredAtItsFirstSizeAndLaterShowsReuseTheWindow) {
    SettingsWindowController& windows = makeController();
    windows.show();
    SettingsWindow* window = windows.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(1120, 800));
    EXPECT_EQ(window->minimumSize(), QSize(980, 600));
    // Centres of whole-pixel rectangles are rounded, so a small distance is accepted instead of an
    // exact match.
    const QPoint offCentre =
        window->geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 4) << "centred, up to rounding on each axis";
    EXPECT_EQ(window->windowTitle(), "Forkwright");

    // A size other than the first one shows that a later show keeps the user's size and does not
    // fall back to 1120 by 800.
    window->resize(1000, 700);
    window->close();
    EXPECT_FALSE(window->isVisible());
    // The native window is checked for after pending events have run, so its release may happen in
    // the event loop rather than inside close.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->testAttribute(Qt::WA_WState_Created))
        << "a closed window gives back its window-system window and paint buffer";
    windows.show();
    EXPECT_EQ(windows.window(), window) << "closing only hides the widgets";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(1000, 700));
}

TEST_F(SettingsFixture, cannotBeMadeSmallerThanItsMinimum) {
    SettingsWindowController& windows = makeController();
    windows.show();
    windows.window()->resize(500, 300);
    // Each side is raised to its own minimum: 500 becomes 980 and 300 becomes 600.
    EXPECT_EQ(windows.window()->size(), QSize(980, 600));
}

TEST_F(SettingsFixture, savedFrameReplacesTheCentredOne) {
    {
        // The inner scope ends the use of this reference before makeServices destroys the
        // controller it points to.
        SettingsWindowController& first = makeController();
        first.show();
        // Larger than the minimum in both directions, so the restored frame can be compared
        // exactly without being enlarged.
        first.window()->setGeometry(40, 30, 1010, 640);
        first.window()->close();
    }
    ASSERT_TRUE(settings.contains(SettingsWindowController::frameKey));
    // With the first controller gone, the second can learn the frame only from the settings.
    makeServices(true);
    SettingsWindowController& second = makeController();
    second.show();
    EXPECT_EQ(second.window()->geometry(), QRect(40, 30, 1010, 640));
}

// Quitting (or logging out) with the window open never closes it: its frame is kept as it changes.
TEST_F(SettingsFixture, frameIsSavedAsItChangesWithoutClosing) {
    {
        SettingsWindowController& first = makeController();
        first.show();
        first.window()->setGeometry(60, 50, 1030, 660);
        // Lets move and resize events that are still queued arrive, since saving on change depends
        // on noticing them.
        QCoreApplication::processEvents();
    }
    makeServices(true);
    SettingsWindowController& second = makeController();
    second.show();
    EXPECT_EQ(second.window()->geometry(), QRect(60, 50, 1030, 660));
}

TEST_F(SettingsFixture, showingRestoresAMinimizedWindow) {
    SettingsWindowController& windows = makeController();
    windows.show();
    windows.window()->showMinimized();
    ASSERT_TRUE(windows.window()->isMinimized());
    windows.show();
    // A minimized window still counts as visible to Qt, so checking visibility alone would not
    // prove that it was restored.
    EXPECT_FALSE(windows.window()->isMinimized());
    EXPECT_TRUE(windows.window()->isVisible());
}

TEST_F(SettingsFixture, navigationShowsTheChosenPageAndKeepsItWhileTheWindowLives) {
    SettingsView& view = shownView();
    EXPECT_EQ(view.page(), SettingsPage::browsers);
    EXPECT_TRUE(view.navButton(SettingsPage::browsers)->isCurrent());

    QTest::mouseClick(view.navButton(SettingsPage::rules), Qt::LeftButton);
    EXPECT_EQ(view.page(), SettingsPage::rules);
    EXPECT_TRUE(view.navButton(SettingsPage::rules)->isCurrent());
    EXPECT_FALSE(view.navButton(SettingsPage::browsers)->isCurrent());
    // The current button swaps the usual colours: ink behind, paper for the text.
    EXPECT_EQ(view.navButton(SettingsPage::rules)->background(), Palette::ink());
    EXPECT_EQ(view.navButton(SettingsPage::rules)->foreground(), Palette::paper());
    const auto* header = view.currentPage()->findChild<PageHeader*>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->titleLabel()->text(), "Rules");

    controller->window()->close();
    controller->show();
    // The page survives because closing hides the window and the next show brings back the same
    // view.
    EXPECT_EQ(controller->window()->view()->page(), SettingsPage::rules);
}

TEST_F(SettingsFixture, navButtonHoverAndAccessibility) {
    SettingsView& view = shownView();
    NavButton* appearance = view.navButton(SettingsPage::appearance);
    EXPECT_EQ(appearance->background(), QColor(Qt::transparent));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // Sent directly to the button, so the test does not depend on where the real pointer is.
    QApplication::sendEvent(appearance, &enter);
    EXPECT_EQ(appearance->background(), Palette::navHover());
    // Hovering changes the background but must not report the button as selected; the first page
    // is still the current one.
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(appearance)->state().selected);
    EXPECT_TRUE(
        QAccessible::queryAccessibleInterface(view.navButton(SettingsPage::browsers))->state().selected);
}

TEST_F(SettingsFixture, shortcutsCloseAndQuitButClosingNeverQuits) {
    SettingsWindowController& windows = makeController();
    int quits = 0;
    // Counting calls stands in for quitting, so the test process keeps running.
    windows.onQuit = [&] { ++quits; };
    windows.show();
    SettingsWindow* window = windows.window();
    // Qt delivers shortcuts to the active window, so a key sent too early would be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(window->focusRing()->target(), nullptr) << "no control starts focused";

    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(quits, 0);
    // Without this attribute cleared, Qt could end the application when its last window closes.
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));

    // The window was hidden by Ctrl+W, so it has to be shown and become active again before the
    // quit shortcut can work.
    windows.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quits, 1);
}

TEST_F(SettingsFixture, tabMovesThroughTheSidebarWithTheFocusRing) {
    SettingsWindowController& windows = makeController();
    windows.show();
    SettingsWindow* window = windows.window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(window->focusRing()->target(), nullptr);

    // With nothing focused at first, Tab enters at the top of the sidebar, and the ring's target
    // changes from null to that button.
    QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_NE(window->focusRing()->target(), nullptr);
    EXPECT_EQ(window->focusRing()->target(), window->view()->navButton(SettingsPage::browsers));
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_EQ(window->focusRing()->target(), window->view()->navButton(SettingsPage::appearance));
    // Sent to the focused widget, as real typing would be. Moving the focus did not change the
    // page; pressing Space does.
    QTest::keyClick(window->focusWidget(), Qt::Key_Space);
    EXPECT_EQ(window->view()->page(), SettingsPage::appearance);
}

// An empty https means that nothing is registered for links. The name becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct CardCase {
    const char* name;
    std::optional<SchemeHandler> https;
    bool isDefault;
    const char* heading;
    const char* message;
};

class DefaultBrowserCardStates : public SettingsFixture, public testing::WithParamInterface<CardCase> {};

TEST_P(DefaultBrowserCardStates, showsWhoHandlesLinks) {
    const CardCase& c = GetParam();
    // Set before the window is shown, because showing is when the card reads who handles links.
    if (c.https) handler.handlers["https"] = *c.https;
    DefaultBrowserCard* card = shownView().defaultBrowserCard();
    EXPECT_EQ(card->dotColor(), c.isDefault ? Palette::good() : Palette::focus());
    EXPECT_EQ(card->heading()->text(), c.heading);
    EXPECT_EQ(card->message()->accessibleName(), c.message);
    // The button is offered exactly when there is something to change. The window is on screen, so
    // isVisible gives a true answer here.
    EXPECT_EQ(card->makeDefaultButton()->isVisible(), !c.isDefault);
}

INSTANTIATE_TEST_SUITE_P(
    States, DefaultBrowserCardStates,
    testing::Values(CardCase{"isDefault", SchemeHandler{ownId, "Forkwright"}, true, "Default browser",
                             "Forkwright is handling http and https links."},
                    CardCase{"anotherBrowser", SchemeHandler{"firefox-esr", "Firefox ESR"}, false,
                             "Not the default", "Firefox ESR is handling http and https links."},
                    CardCase{"nobody", std::nullopt, false, "Not the default",
                             "Links aren't coming through Forkwright yet."}),
    [](const testing::TestParamInfo<CardCase>& row) { return row.param.name; });

TEST_F(SettingsFixture, makeDefaultTurnsTheCardGreen) {
    handler.handlers["https"] = {"chromium", "Chromium"};
    DefaultBrowserCard* card = shownView().defaultBrowserCard();
    // One click has to update heading, dot and button in place, without the window being shown
    // again.
    QTest::mouseClick(card->makeDefaultButton(), Qt::LeftButton);
    EXPECT_EQ(card->heading()->text(), "Default browser");
    EXPECT_EQ(card->dotColor(), Palette::good());
    EXPECT_FALSE(card->makeDefaultButton()->isVisible());
}

TEST_F(SettingsFixture, makeDefaultThatTheDesktopRefusesSaysSo) {
    handler.handlers["https"] = {"chromium", "Chromium"};
    // Both schemes are refused, so the request fails as a whole and the earlier browser stays in
    // charge.
    handler.refusedSchemes = {"http", "https"};
    DefaultBrowserCard* card = shownView().defaultBrowserCard();
    QTest::mouseClick(card->makeDefaultButton(), Qt::LeftButton);
    EXPECT_EQ(card->heading()->text(), "Not the default");
    // The refusal is added after the usual sentence, so the user still reads who handles links
    // now.
    EXPECT_EQ(card->message()->accessibleName(),
              "Chromium is handling http and https links. The desktop refused: install Forkwright first.");
    // Trying again must work on the same card, and a success must remove the refusal text left by
    // the first attempt.
    handler.refusedSchemes.clear();
    QTest::mouseClick(card->makeDefaultButton(), Qt::LeftButton);
    EXPECT_EQ(card->message()->accessibleName(), "Forkwright is handling http and https links.");
}

TEST_F(SettingsFixture, sidebarIsOperableThroughAccessibility) {
    handler.handlers["https"] = {"chromium", "Chromium"};
    SettingsView& view = shownView();
    // A failed ASSERT leaves just this lambda, not the test. It also requires the lambda to return
    // nothing.
    const auto press = [](QWidget* widget) {
        QAccessibleActionInterface* actions =
            QAccessible::queryAccessibleInterface(widget)->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
    };
    press(view.navButton(SettingsPage::rules));
    EXPECT_EQ(view.page(), SettingsPage::rules);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(view.navButton(SettingsPage::rules))->state().selected);

    press(view.defaultBrowserCard()->makeDefaultButton());
    EXPECT_EQ(view.defaultBrowserCard()->heading()->text(), "Default browser");

    QAccessibleInterface* login = QAccessible::queryAccessibleInterface(view.loginItemControl()->checkbox());
    // A checkbox is switched with the toggle action, where the buttons above use press. The change
    // has to reach the login item as well as the reported state.
    login->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(loginItem->isEnabled());
    EXPECT_TRUE(login->state().checked);
}

TEST_F(SettingsFixture, everyShowRefreshesTheServices) {
    SettingsView& view = shownView();
    EXPECT_EQ(view.defaultBrowserCard()->heading()->text(), "Not the default");
    // The window is hidden while the outside changes are made, so it is the next show that has to
    // pick them up.
    controller->window()->close();

    handler.handlers["https"] = {ownId, "Forkwright"};
    // Opening a file for writing does not create missing folders, so the autostart folder is made
    // first.
    QDir().mkpath(dir.filePath("autostart"));
    QFile entry(dir.filePath("autostart/app.forkwright.Forkwright.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nExec=forkwright --at-login\n");
    // Closing writes out the buffered text, so the entry is complete on disk before the window
    // reads it.
    entry.close();

    controller->show();
    // The view reference is still valid because the second show reuses the window.
    EXPECT_EQ(view.defaultBrowserCard()->heading()->text(), "Default browser");
    EXPECT_TRUE(view.loginItemControl()->checkbox()->isOn());
}

TEST_F(SettingsFixture, loginItemControlStates) {
    LoginItemControl* control = shownView().loginItemControl();
    Checkbox* box = control->checkbox();
    EXPECT_FALSE(box->isOn());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(control->note()->isVisible());

    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(loginItem->isEnabled());
    EXPECT_TRUE(box->isOn());
    // Turning it off also has to free the path: the folder created below takes the entry's own
    // name, and mkpath would fail if a file were still there.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(loginItem->isEnabled());

    // A non-empty folder where the entry goes: turning on fails and says so, each time.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("autostart/app.forkwright.Forkwright.desktop/inside")));
    QTest::mouseClick(box, Qt::LeftButton);
    // The second click shows that the note survives a repeated failure and is not switched off by
    // it.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(control->note()->isVisible());
    EXPECT_EQ(control->note()->accessibleName(), "The system didn't allow this.");
}

TEST_F(SettingsFixture, notInstalledDimsTheLoginItemAndSaysWhy) {
    // Replaces the services from SetUp before any window exists, so the control is built for a
    // program that is not installed.
    makeServices(false);
    LoginItemControl* control = shownView().loginItemControl();
    EXPECT_FALSE(control->checkbox()->isEnabled());
    EXPECT_TRUE(control->note()->isVisible());
    EXPECT_EQ(control->note()->accessibleName(), "Install Forkwright to use this.");
    // Qt drops mouse clicks on a disabled widget, so the box stays off and no autostart entry is
    // written.
    QTest::mouseClick(control->checkbox(), Qt::LeftButton);
    EXPECT_FALSE(control->checkbox()->isOn());
    EXPECT_FALSE(QFile::exists(dir.filePath("autostart/app.forkwright.Forkwright.desktop")));
}

TEST_F(SettingsFixture, updateControlDrivesTheUpdater) {
    UpdateControl* control = shownView().updateControl();
    EXPECT_TRUE(control->checkbox()->isOn());
    QTest::mouseClick(control->checkbox(), Qt::LeftButton);
    EXPECT_FALSE(updater->checksAutomatically());
    // The choice is read from the settings as well as from the updater, since it has to last
    // beyond this object.
    EXPECT_FALSE(settings.value(Updater::checksAutomaticallyKey).toBool());
    // The other direction: a change made on the updater itself has to show in the box.
    updater->setChecksAutomatically(true);
    EXPECT_TRUE(control->checkbox()->isOn());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control->nowButton())->text(QAccessible::Name),
              "Check for updates now");

    // A build without a feed says so where the user asked.
    settings.remove(Updater::feedUrlKey);
    QTest::mouseClick(control->nowButton(), Qt::LeftButton);
    auto* noFeed = controller->window()->findChild<UpdateDialog*>();
    ASSERT_NE(noFeed, nullptr);
    EXPECT_TRUE(noFeed->isVisible());
    EXPECT_EQ(noFeed->heading()->text(), "Updates come from your package manager.");
    // The dialog is a child of the window, so it is deleted here; otherwise the next search could
    // find this one again instead of the new dialog.
    delete noFeed;

    // "Now" with a feed that is refused at once answers in a dialog over the window.
    settings.setValue(Updater::feedUrlKey, "http://forkwright.example/appcast.xml");
    // The refusal comes without waiting for a network reply, so the dialog can be looked up right
    // after the click.
    QTest::mouseClick(control->nowButton(), Qt::LeftButton);
    auto* dialog = controller->window()->findChild<UpdateDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->heading()->text(), "Couldn't check for updates.");
}

TEST_F(SettingsFixture, updateDialogOffersTheDownload) {
    QList<QUrl> opened;
    const UpdateOffer offer{"1.4", "140", QUrl("https://forkwright.example/get/1.4"),
                            QUrl("https://forkwright.example/notes/1.4")};
    // The dialog opens links through the function it is given, so the test records the addresses
    // and no browser starts.
    UpdateDialog available({UpdateCheck::Outcome::available, offer, {}}, "1.0",
                           [&](const QUrl& url) { opened.append(url); });
    EXPECT_EQ(available.heading()->text(), "Forkwright 1.4 is available.");
    const auto buttons = available.findChildren<StyledButton*>();
    const auto named = [&](const QString& text) {
        for (StyledButton* button : buttons)
            if (button->text() == text) return button;
        // The cast gives both returns the same type, which a lambda without a declared return type
        // needs.
        return static_cast<StyledButton*>(nullptr);
    };
    ASSERT_NE(named("Release Notes"), nullptr);
    ASSERT_NE(named("Download"), nullptr);
    QTest::mouseClick(named("Release Notes"), Qt::LeftButton);
    QTest::mouseClick(named("Download"), Qt::LeftButton);
    // The order follows the clicks, notes before download, which also proves that the two buttons
    // are not swapped.
    EXPECT_EQ(opened, (QList<QUrl>{offer.releaseNotesUrl, offer.downloadUrl}));

    UpdateDialog current({UpdateCheck::Outcome::upToDate, std::nullopt, {}}, "1.0", [](const QUrl&) {});
    EXPECT_EQ(current.heading()->text(), "Forkwright is up to date.");
    // With no offer there is nothing to read or download, so a single button remains.
    EXPECT_EQ(current.findChildren<StyledButton*>().size(), 1);
}

} // namespace
} // namespace fw
