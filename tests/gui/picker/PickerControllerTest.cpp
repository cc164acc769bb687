/*
 * Drives the link picker's controller with key and mouse events, using a real store and launcher
 * over a fake workspace, clipboard, clock and timer queue. present() shows a picker for a link, or
 * queues the link while another is up, and closing one brings up the next. A pick goes through the
 * launcher to the fake workspace, whose completions arrive only when the event loop runs, so
 * settle() comes before checks that depend on them. Delayed closing and the guard against early
 * clicks depend on the fake timers and clock, which move only when a test moves them. Outcomes are
 * read from the controller's model, the store, and the workspace's launches and activations.
 */
#include "gui/picker/PickerController.h"

#include "PickerFixture.h"
#include "gui/picker/PickButton.h"
#include "gui/picker/PickerModel.h"
#include "gui/picker/PickerPanel.h"
#include "gui/picker/PickerView.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeWorkspace.h"
#include "services/launcher/Launcher.h"
#include "services/store/ConfigStore.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace fw {
namespace {

// The process that links are said to come from, and so the one expected in activations when the
// focus goes back.
constexpr std::int32_t sourcePID = 4242;

class PickerControllerTest : public testing::Test {
protected:
    PickerControllerTest() {
        // %U is the desktop entry placeholder for a list of URLs.
        workspace.execLines["/bin/sh"] = "sh %U";
        workspace.screenFrames = {{{0, 0, 1440, 900}, {0, 0, 1440, 875}}};
        // The centre of the 1440 by 900 screen, so y is 450 whether it is counted from the top or
        // the bottom.
        workspace.pointer = {720, 450};
        setEntries(3);
    }

    // Replaces the entries and leaves the rules alone. Ids count from 0 while the digit keys count
    // from 1, so key 2 picks "e1".
    void setEntries(std::size_t count, PickerLayout layout = PickerLayout::grid) {
        store.editConfig([&](AppConfig& config) {
            config.entries = test::entries(count);
            for (Entry& entry : config.entries) entry.family = BrowserFamily::chromium;
            config.appearance.layout = layout;
        });
    }

    static IncomingLink link(const std::string& url, bool isTest = false) {
        IncomingLink result;
        result.url = url;
        result.source.app = SourceApp{"org.gnome.Evolution", "Evolution"};
        result.source.pid = sourcePID;
        result.isTest = isTest;
        return result;
    }

    // The clock and the active flag are read through this at each call, so a test can change them
    // after the controller has been built.
    PickerController::Services services() {
        return PickerController::Services{store,
                                          launcher,
                                          workspace,
                                          clipboard,
                                          timers.scheduler(),
                                          [this] { return now; },
                                          [this] { return active; },
                                          [] { return false; }};
    }

    // Keys go where the user's would: to the filter field if the layout has one, otherwise to the
    // panel. Both are reached through the panel, so a picker must be up.
    QWidget* keyTarget() {
        if (QLineEdit* field = controller.panel()->view()->filterField()) return field;
        return controller.panel();
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(keyTarget(), static_cast<Qt::Key>(key), modifiers);
    }
    // Lets launch completions (always delivered later) arrive.
    void settle() { QCoreApplication::processEvents(); }
    std::vector<std::string> launchedLinks() {
        settle();
        std::vector<std::string> links;
        // A launch made by opening a URL holds the link as its target; one made by running a
        // program holds it as the last argument.
        for (const auto& launch : workspace.launches())
            links.push_back(launch.kind == FakeWorkspace::Launch::Kind::openURL ? launch.target
                                                                                : launch.arguments.back());
        return links;
    }
    // One millisecond beyond the desktop's own double-click interval: with an interval of 400 ms,
    // the clock moves by 401.
    void pastTheDoubleClick() {
        now += std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1);
    }

    QTemporaryDir directory;
    ConfigStore store{directory.path(), StoreServices{[] { return BrowserScan{}; }}};
    FakeWorkspace workspace;
    FakeClipboard clipboard;
    Launcher launcher{workspace};
    test::ManualScheduler timers;
    // Stands still unless a test moves it, so by default a click comes at the very moment the
    // picker appeared.
    std::chrono::steady_clock::time_point now{std::chrono::seconds(100)};
    bool active = true;
    int settingsOpened = 0;
    // Must stay the last member: services() hands over the ones above, so they have to be built
    // before the controller and destroyed after it.
    PickerController controller{services(), [this] { ++settingsOpened; }};
};

TEST_F(PickerControllerTest, QueuedLinksShowInArrivalOrderWithoutGivingFocusBack) {
    controller.present(link("https://one.example/"), std::nullopt, std::nullopt);
    controller.present(link("https://two.example/"), std::nullopt, std::nullopt);
    controller.present(link("https://three.example/"), std::nullopt, std::nullopt);
    // The first link is on screen and doesn't count, so three calls leave 2 waiting.
    EXPECT_EQ(controller.queued(), 2u);
    for (const char* expected : {"https://one.example/", "https://two.example/", "https://three.example/"}) {
        ASSERT_TRUE(controller.isShowing());
        EXPECT_EQ(controller.model()->link(), expected);
        press(Qt::Key_Escape);
        // While links are waiting, giving the focus back would bring the source application in
        // front of the next picker. The activation may come only after the last one.
        if (std::string(expected) != "https://three.example/") {
            EXPECT_TRUE(workspace.activations.empty());
        }
    }
    EXPECT_FALSE(controller.isShowing());
    EXPECT_EQ(workspace.activations, (std::vector<std::int32_t>{sourcePID}));
}

TEST_F(PickerControllerTest, PickerWindowHasItsOwnNameAndRole) {
    controller.present(link("https://one.example/"), std::nullopt, std::nullopt);
    PickerPanel* panel = controller.panel();
    ASSERT_TRUE(panel && panel->isWindow());
    EXPECT_EQ(panel->windowRole(), "picker");
    // Screen readers meet the windows as the application's children.
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(application, nullptr);
    QStringList names;
    // Only the child that stands for the panel adds its name, so other windows don't disturb the
    // check, while a panel listed twice would fail it.
    for (int i = 0; i < application->childCount(); ++i)
        if (QAccessibleInterface* child = application->child(i); child && child->object() == panel)
            names << child->text(QAccessible::Name);
    EXPECT_EQ(names, QStringList{"Forkwright picker"});
}

TEST_F(PickerControllerTest, FocusGoesBackOnlyAfterEscapeWhileActive) {
    controller.present(link("https://a.example/"), std::nullopt, std::nullopt);
    // A pick hands over to the chosen browser, so the source application must not be brought
    // forward.
    press(Qt::Key_Return);
    EXPECT_TRUE(workspace.activations.empty());
    // With the program no longer active, the user is already somewhere else, and even Escape must
    // leave the focus there.
    active = false;
    controller.present(link("https://a.example/"), std::nullopt, std::nullopt);
    press(Qt::Key_Escape);
    EXPECT_TRUE(workspace.activations.empty());
}

TEST_F(PickerControllerTest, DigitsPickByNumberAndNeverReachTheFilter) {
    setEntries(3, PickerLayout::list);
    controller.present(link("https://a.example/"), std::nullopt, std::nullopt);
    // There are only three entries, so 4 picks nothing, but the digit must still be kept out of
    // the filter.
    press(Qt::Key_4);
    EXPECT_TRUE(controller.isShowing());
    EXPECT_EQ(controller.model()->filter(), "");
    press(Qt::Key_W);
    EXPECT_EQ(controller.model()->filter(), "w");
    // A digit stays a pick even when the filter already has text.
    press(Qt::Key_2);
    EXPECT_FALSE(controller.isShowing());
    EXPECT_EQ(launchedLinks(), (std::vector<std::string>{"https://a.example/"}));
}

TEST_F(PickerControllerTest, ShiftAsksForANewWindowAndMovesBack) {
    // The second argument names the entry that is selected when the picker opens.
    controller.present(link("https://a.example/"), "e1", std::nullopt);
    // Qt reports Shift+Tab as its own key, Backtab, with the Shift modifier still set.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(controller.model()->selectedID(), "e0");
    press(Qt::Key_Return, Qt::ShiftModifier);
    settle();
    ASSERT_EQ(workspace.launches().size(), 1u);
    const auto arguments = workspace.launches().front().arguments;
    // Searched for anywhere in the list, so its place among the other arguments is left open.
    EXPECT_NE(std::find(arguments.begin(), arguments.end(), "--new-window"), arguments.end());
}

TEST_F(PickerControllerTest, ArrowsFollowTheLayout) {
    setEntries(6);
    controller.present(link("https://a.example/"), "e4", std::nullopt);
    press(Qt::Key_Down); // last row: nothing below
    EXPECT_EQ(controller.model()->selectedID(), "e4");
    // Six entries stand in rows of three, so up from e4 lands on 4 - 3 = e1, while down would be 4
    // + 3 = 7, past the last entry.
    press(Qt::Key_Up);
    EXPECT_EQ(controller.model()->selectedID(), "e1");
    press(Qt::Key_Escape);

    setEntries(6, PickerLayout::strip);
    controller.present(link("https://a.example/"), "e1", std::nullopt);
    // A strip has a single row: Down leaves e1 selected, and Right then moves on to e2.
    press(Qt::Key_Down);
    press(Qt::Key_Right);
    EXPECT_EQ(controller.model()->selectedID(), "e2");
}

TEST_F(PickerControllerTest, ControlShortcuts) {
    controller.present(link("https://a.example/"), std::nullopt, std::nullopt);
    // Ctrl+H must not hide the picker.
    press(Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(controller.isShowing());
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.text(), "https://a.example/");
    EXPECT_TRUE(controller.model()->copied());
    press(Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_FALSE(controller.isShowing());
    EXPECT_EQ(settingsOpened, 1);
    // The settings take over from the picker, so the source application isn't brought forward as
    // it would be after Escape.
    EXPECT_TRUE(workspace.activations.empty());
}

TEST_F(PickerControllerTest, ControlRTicksRememberInTheGridOnly) {
    controller.present(link("https://www.news.example/story"), std::nullopt, std::nullopt);
    press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(controller.model()->remember());
    press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(controller.model()->remember());
    press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier); // Shift does not make it a digit
    EXPECT_TRUE(controller.model()->remember());
    EXPECT_TRUE(controller.isShowing());
    press(Qt::Key_Escape);

    // The list has no toggle: the key goes on to the filter field.
    setEntries(3, PickerLayout::list);
    controller.present(link("https://www.news.example/story"), std::nullopt, std::nullopt);
    press(Qt::Key_R, Qt::ControlModifier);
    // The filter field has the focus in this layout, and the key must not set the flag behind the
    // user's back.
    EXPECT_FALSE(controller.model()->remember());
}

TEST_F(PickerControllerTest, AClickRightAfterShowingIsIgnored) {
    controller.present(link("https://a.example/"), std::nullopt, std::nullopt);
    const auto tiles = controller.panel()->findChildren<GridTile*>();
    // The clock hasn't moved since the picker appeared, so this click could be the second half of
    // a double-click on the link itself.
    QTest::mouseClick(tiles[1], Qt::LeftButton);
    EXPECT_TRUE(controller.isShowing());
    pastTheDoubleClick();
    QTest::mouseClick(tiles[1], Qt::LeftButton);
    EXPECT_FALSE(controller.isShowing());
    // One launch in total shows that the early click was dropped and not merely delayed.
    EXPECT_EQ(launchedLinks().size(), 1u);
}

TEST_F(PickerControllerTest, RememberedPickSavesARuleAndClosesLater) {
    controller.present(link("https://www.news.example/story"), std::nullopt, std::nullopt);
    controller.model()->setRemember(true);
    press(Qt::Key_2);
    // A remembered pick keeps the picker up for a moment, so that the user can read what was
    // saved.
    ASSERT_TRUE(controller.isShowing());
    EXPECT_EQ(controller.model()->status(),
              "Opening in Browser 1 \u00B7 Work \u00B7 rule saved for news.example");
    ASSERT_EQ(store.config().rules.size(), 1u);
    EXPECT_EQ(store.config().rules.front().pattern, "news.example");
    EXPECT_EQ(store.config().rules.front().targetID, "e1");
    // Asserted before the task is read, because front() on an empty list is undefined.
    ASSERT_EQ(timers.tasks.size(), 1u);
    EXPECT_EQ(timers.tasks.front().first, std::chrono::milliseconds(800));
    // Runs the delayed close at once, without waiting out the 800 ms.
    timers.runNext();
    EXPECT_FALSE(controller.isShowing());
}

TEST_F(PickerControllerTest, RememberedTestLinkSavesNothing) {
    controller.present(link(IncomingLink::testURL(), true), std::nullopt, std::nullopt);
    controller.model()->setRemember(true);
    press(Qt::Key_1);
    // The pick goes ahead and the status says why there is no rule; that is a notice, not an
    // error.
    EXPECT_EQ(controller.model()->status(), "Opening in Browser 0 \u00B7 test link, no rule saved");
    EXPECT_FALSE(controller.model()->isError());
    EXPECT_TRUE(store.config().rules.empty());
}

TEST_F(PickerControllerTest, WrappedLinkOpensAsClickedUnlessTheUserChoseOtherwise) {
    const std::string wrapped =
        "https://www.google.com/url?q=https%3A%2F%2Fnews.example%2Fa%3Futm_source%3Dx";
    controller.present(link(wrapped), std::nullopt, std::nullopt);
    EXPECT_EQ(controller.model()->link(), wrapped);
    // Remembering is for the destination's host, not the wrapper's.
    EXPECT_EQ(controller.model()->rememberableHost(), "news.example");
    press(Qt::Key_1);

    store.editConfig([](AppConfig& config) { config.links = LinkOptions{true, true}; });
    controller.present(link(wrapped), std::nullopt, std::nullopt);
    EXPECT_EQ(controller.model()->link(), "https://news.example/a");
    press(Qt::Key_1);
    // Opening without a picker takes another path and must treat the link the same way; it
    // accounts for the third launch below.
    controller.open(link(wrapped), store.config().entries[0], false);
    EXPECT_EQ(launchedLinks(),
              (std::vector<std::string>{wrapped, "https://news.example/a", "https://news.example/a"}));
}

TEST_F(PickerControllerTest, LateCloseLeavesTheNextPickerAlone) {
    controller.present(link("https://one.example/"), std::nullopt, std::nullopt);
    controller.present(link("https://two.example/"), std::nullopt, std::nullopt);
    // Remembering makes the next pick leave a delayed close behind, which this test needs.
    controller.model()->setRemember(true);
    press(Qt::Key_1);
    press(Qt::Key_Escape); // closes the first before its timer: the second shows
    ASSERT_EQ(controller.model()->link(), "https://two.example/");
    // The timer was set for the first picker. Firing now, it must not close the second, which has
    // taken its place.
    timers.runNext();
    EXPECT_TRUE(controller.isShowing());
}

TEST_F(PickerControllerTest, FailedLaunchBringsThePickerUpWithTheError) {
    // Set before open(), so the launch itself reports the failure.
    workspace.launchError = "no such program";
    Entry entry = test::entries(2)[1];
    entry.family = BrowserFamily::chromium;
    controller.open(link("https://a.example/"), entry, false);
    // open() shows nothing at first: the failure is delivered by the event loop, and only then
    // does the picker appear.
    EXPECT_FALSE(controller.isShowing());
    settle();
    ASSERT_TRUE(controller.isShowing());
    EXPECT_EQ(controller.model()->status(), "Couldn't open Browser 1 \u00B7 Work");
    EXPECT_TRUE(controller.model()->isError());
    // The picker starts on the first entry and not on the one that has just failed.
    EXPECT_EQ(controller.model()->selectedID(), "e0");
}

TEST_F(PickerControllerTest, SwitchingToAnotherApplicationCloses) {
    workspace.frontmost = RunningApp{sourcePID, "org.gnome.Evolution", "Evolution", "", true};
    controller.present(link("https://a.example/"), std::nullopt, std::nullopt);
    // Losing activation doesn't close the picker by itself; what matters is which application is
    // in front by then. The same event is sent twice with only that changed.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(controller.panel(), &deactivate);
    settle();
    EXPECT_TRUE(controller.isShowing()); // the same application is still in front
    workspace.frontmost = RunningApp{77, "org.gnome.Terminal", "Terminal", "", true};
    QApplication::sendEvent(controller.panel(), &deactivate);
    settle();
    EXPECT_FALSE(controller.isShowing());
}

// A press on any widget of another window of this program closes the picker once, however
// many widgets the press travels through, and leaves the focus in that window.
TEST_F(PickerControllerTest, AClickIntoAnotherWindowOfThisProgramCloses) {
    QWidget settingsWindow;
    auto* field = new QLineEdit(&settingsWindow); // takes the press itself
    auto* plain = new QWidget(&settingsWindow);   // passes the press on to its window
    // Placed below the field, so that neither widget covers the other.
    plain->setGeometry(0, 40, 50, 50);
    settingsWindow.show();

    controller.present(link("https://one.example/"), std::nullopt, std::nullopt);
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_FALSE(controller.isShowing());
    EXPECT_TRUE(workspace.activations.empty());

    controller.present(link("https://two.example/"), std::nullopt, std::nullopt);
    // A third link is queued because it would reveal a double close: if the press were counted
    // twice, this picker would vanish along with the second.
    controller.present(link("https://three.example/"), std::nullopt, std::nullopt);
    QTest::mouseClick(plain, Qt::RightButton);
    ASSERT_TRUE(controller.isShowing());
    EXPECT_EQ(controller.model()->link(), "https://three.example/");
    // A click inside the picker is not outside.
    QTest::mouseClick(controller.panel(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(controller.isShowing());
}

TEST_F(PickerControllerTest, FirstTileOpensUnderThePointer) {
    controller.present(link("https://a.example/"), std::nullopt, std::nullopt);
    // The frame is measured within the panel, so the panel's own position is added to get a place
    // on the screen.
    const QRectF first = *controller.model()->firstEntryFrame();
    // The fake primary screen is 900 high; Qt's space has y downwards.
    const QPointF centre = QPointF(controller.panel()->pos()) + first.center();
    EXPECT_NEAR(centre.x(), 720, 1);
    EXPECT_NEAR(centre.y(), 900 - 450, 1);
}

// The panel lands on the monitor that holds the pointer whatever the primary monitor's place:
// the first tile's centre sits under the pointer in the toolkit's top-down space.
TEST_F(PickerControllerTest, OpensOnThePointersMonitorWhereverThePrimaryIs) {
    const struct {
        const char* name;
        Rect primaryTopDown;
        Rect otherTopDown;
    } layouts[] = {{"primary right of the other", {1280, 0, 1920, 1080}, {0, 0, 1280, 800}},
                   {"primary below the other", {0, 800, 1920, 1080}, {0, 0, 1280, 800}},
                   {"primary above the other", {0, 0, 1920, 1080}, {300, 1080, 1280, 800}}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // The tables are written top-down as the toolkit counts, while the workspace works
        // bottom-up in relation to the primary monitor, so each layout is converted with its own
        // primary.
        const auto bottomUp = [&](const Rect& r) { return fromTopDown(r, layout.primaryTopDown); };
        workspace.primaryTopDown = layout.primaryTopDown;
        workspace.screenFrames = {{bottomUp(layout.primaryTopDown), bottomUp(layout.primaryTopDown)},
                                  {bottomUp(layout.otherTopDown), bottomUp(layout.otherTopDown)}};
        // Both monitors are tried in every layout, which makes six openings, including those where
        // the pointer is on the primary itself.
        for (const Rect& monitor : {layout.primaryTopDown, layout.otherTopDown}) {
            // The middle of the monitor leaves room on all sides: for the 1280 by 800 one at the
            // origin this is (640, 400).
            const Point pointerTopDown{monitor.midX(), monitor.midY()};
            workspace.pointer = fromTopDown(pointerTopDown, layout.primaryTopDown);
            controller.present(link("https://a.example/"), std::nullopt, std::nullopt);
            const QRectF first = *controller.model()->firstEntryFrame();
            const QPointF centre = QPointF(controller.panel()->pos()) + first.center();
            // The panel's position is in whole pixels while the tile's centre may fall on a half,
            // hence the tolerance of 1.
            EXPECT_NEAR(centre.x(), pointerTopDown.x, 1);
            EXPECT_NEAR(centre.y(), pointerTopDown.y, 1);
            // Closes this picker so that the next present() shows a new one at the new pointer and
            // doesn't queue the link.
            press(Qt::Key_Escape);
        }
    }
}

} // namespace
} // namespace fw
