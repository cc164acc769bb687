#include "gui/pages/appearance/AppearancePage.h"

#include "gui/controls/ButtonStyles.h"
#include "gui/controls/Checkbox.h"
#include "gui/controls/CountStepper.h"
#include "gui/controls/RadioRow.h"
#include "gui/controls/SegmentedControl.h"
#include "gui/pages/appearance/AppearanceOptions.h"
#include "gui/pages/appearance/PreviewStage.h"
#include "gui/pages/appearance/ScaledToFitWidth.h"
#include "gui/picker/LayoutViews.h"
#include "gui/picker/PickerModel.h"
#include "gui/picker/PickerView.h"
#include "platform/fake/FakeColorScheme.h"
#include "services/store/ConfigStore.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace fw {
namespace {

// Browsers "Browser i" with ids e0, e1, ... whose program exists, so the picker offers them.
std::vector<Entry> entries(std::size_t count) {
    std::vector<Entry> result;
    for (std::size_t i = 0; i < count; ++i) {
        Entry entry;
        entry.id = "e" + std::to_string(i);
        entry.bundleID = "browser" + std::to_string(i);
        entry.appPath = "/bin/sh";
        entry.browserName = "Browser " + std::to_string(i);
        entry.style.label = "Label " + std::to_string(i);
        entry.style.mono = "B" + std::to_string(i);
        entry.style.colorHex = "#3A7BF2";
        // Has to come after the style fields are filled in, since it copies their values.
        entry.defaultStyle = entry.style;
        result.push_back(entry);
    }
    return result;
}

class AppearancePageTest : public testing::Test {
protected:
    AppearancePageTest() {
        // Runs before the page exists, so the page is built with four entries already in place and
        // the tests can rely on ids e0 to e3.
        store.editConfig([](AppConfig& config) { config.entries = entries(4); });
        page = std::make_unique<AppearancePage>(services());
        page->resize(1000, 900);
    }

    PageServices services() {
        PageServices result;
        result.store = &store;
        // Counts calls instead of opening a picker. It captures this, so the page holding it must
        // not outlive the fixture.
        result.testLink = [this] { ++testLinks; };
        result.colorScheme = &colorScheme;
        return result;
    }

    AppearanceOptions& options() { return *page->options(); }
    PickerModel& previewModel() { return *page->previewModel(); }
    QString caption() { return page->preview()->caption()->text(); }

    // The order of the members matters. The store needs the folder's path when it is built, and
    // the page holds pointers to the store and the colour scheme, so it comes last and is
    // destroyed first.
    QTemporaryDir directory;
    // The scan returns nothing, so browsers installed on the test machine cannot slip into the
    // entries.
    ConfigStore store{directory.path(), StoreServices{[] { return BrowserScan{}; }}};
    FakeColorScheme colorScheme;
    int testLinks = 0;
    std::unique_ptr<AppearancePage> page;
};

// Pairs a user action with the edit it should cause. The two halves are kept apart, so the
// expectation is computed without the page.
struct ControlCase {
    const char* name;
    // Acts on the page as the user would.
    std::function<void(AppearanceOptions&)> act;
    // What that does to the configuration.
    std::function<void(AppConfig&)> expect;
};

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// A case starts from a fresh fixture, so the numbers are one step from the defaults: 3 columns
// become 4 and 3 rows become 2. A new case must choose something other than the default, or the
// assertion in the test below stops it.
const ControlCase controlCases[] = {
    {"LayoutStrip", [](AppearanceOptions& o) { click(o.layoutChoice()->segment(1)); },
     [](AppConfig& c) { c.appearance.layout = PickerLayout::strip; }},
    {"LayoutList", [](AppearanceOptions& o) { click(o.layoutChoice()->segment(2)); },
     [](AppConfig& c) { c.appearance.layout = PickerLayout::list; }},
    {"SizeLarge", [](AppearanceOptions& o) { click(o.iconSize()->segment(2)); },
     [](AppConfig& c) { c.appearance.size = IconSize::large; }},
    {"SizeSmall", [](AppearanceOptions& o) { click(o.iconSize()->segment(0)); },
     [](AppConfig& c) { c.appearance.size = IconSize::small; }},
    {"MoreColumns", [](AppearanceOptions& o) { click(o.columns()->moreButton()); },
     [](AppConfig& c) { c.appearance.columns = 4; }},
    {"FewerRows", [](AppearanceOptions& o) { click(o.rows()->lessButton()); },
     [](AppConfig& c) { c.appearance.rows = 2; }},
    {"HideLabels", [](AppearanceOptions& o) { click(o.shows()[0]); },
     [](AppConfig& c) { c.appearance.showLabels = false; }},
    {"HideSubtitles", [](AppearanceOptions& o) { click(o.shows()[1]); },
     [](AppConfig& c) { c.appearance.showSubtitles = false; }},
    {"HideKeys", [](AppearanceOptions& o) { click(o.shows()[2]); },
     [](AppConfig& c) { c.appearance.showKeys = false; }},
    {"HideLink", [](AppearanceOptions& o) { click(o.shows()[3]); },
     [](AppConfig& c) { c.appearance.showLink = false; }},
    {"OpenAtScreenCentre", [](AppearanceOptions& o) { click(o.positions()[1]); },
     [](AppConfig& c) { c.appearance.position = PickerPosition::screen; }},
    {"OpenOverWindow", [](AppearanceOptions& o) { click(o.positions()[2]); },
     [](AppConfig& c) { c.appearance.position = PickerPosition::window; }},
    {"ThemeLight", [](AppearanceOptions& o) { click(o.theme()->segment(1)); },
     [](AppConfig& c) { c.appearance.theme = PickerTheme::light; }},
    {"ThemeSystem", [](AppearanceOptions& o) { click(o.theme()->segment(0)); },
     [](AppConfig& c) { c.appearance.theme = PickerTheme::system; }},
    {"IconsBrowser", [](AppearanceOptions& o) { click(o.icons()->segment(0)); },
     [](AppConfig& c) { c.entries = settingIconMode(c.entries, IconMode::app); }},
};

// AppearancePageTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AppearanceControlTest : public AppearancePageTest, public testing::WithParamInterface<ControlCase> {};

TEST_P(AppearanceControlTest, WritesItsFieldOnlyAndThePreviewFollows) {
    // A copy taken before the click. The case edits this copy, and afterwards the store must equal
    // it in full, which also catches writes to unrelated fields.
    AppConfig expected = store.config();
    GetParam().expect(expected);
    // Guards against an empty case: if the expected edit changed nothing, a dead control would
    // pass.
    ASSERT_NE(expected, store.config()) << "the case must change something";

    GetParam().act(options());

    EXPECT_EQ(store.config(), expected);
    EXPECT_EQ(previewModel().appearance(), expected.appearance);
    EXPECT_EQ(previewModel().entries(), expected.entries);
    // Saved: a store opened on the same folder reads the change back.
    ConfigStore reread{directory.path(), StoreServices{[] { return BrowserScan{}; }}};
    EXPECT_EQ(reread.config().appearance, expected.appearance);
}

INSTANTIATE_TEST_SUITE_P(Controls, AppearanceControlTest, testing::ValuesIn(controlCases),
                         [](const testing::TestParamInfo<ControlCase>& row) {
                             return std::string(row.param.name);
                         });

// The reverse direction: the store is edited and the existing page must show it without being
// rebuilt. Segments follow the order grid, strip, list, so list is index 2.
TEST_F(AppearancePageTest, ControlsShowTheStoredSettings) {
    store.editConfig([](AppConfig& config) {
        config.appearance.layout = PickerLayout::list;
        config.appearance.size = IconSize::small;
        config.appearance.columns = 5;
        config.appearance.showKeys = false;
        config.appearance.position = PickerPosition::window;
        config.appearance.theme = PickerTheme::system;
    });
    EXPECT_EQ(options().layoutChoice()->selection(), 2);
    EXPECT_EQ(options().iconSize()->selection(), 0);
    EXPECT_EQ(options().columns()->value(), 5);
    // Rows were not part of the edit, so the default of 3 must still be shown.
    EXPECT_EQ(options().rows()->value(), 3);
    EXPECT_TRUE(options().shows()[0]->isOn());
    EXPECT_FALSE(options().shows()[2]->isOn());
    EXPECT_FALSE(options().positions()[0]->isOn());
    EXPECT_TRUE(options().positions()[2]->isOn());
    EXPECT_EQ(options().theme()->selection(), 0);
    EXPECT_EQ(options().icons()->selection(), 1) << "every entry shows its badge";
    EXPECT_EQ(caption(), "Opens over the window you clicked in");
}

// The four entries now hold badge, app, image and badge. As badge and app disagree, there is no
// common mode to show and the selection is -1.
TEST_F(AppearancePageTest, MixedIconModesSelectNothingAndImageEntriesKeepTheirImages) {
    store.editConfig([](AppConfig& config) {
        config.entries[1].style.iconMode = IconMode::app;
        config.entries[2].style.iconMode = IconMode::image;
        config.entries[2].style.imageFile = "e2.png";
    });
    EXPECT_EQ(options().icons()->selection(), -1);

    click(options().icons()->segment(1));
    // Entry e2 is still an image at this point, yet the control shows badge. Image entries are
    // thus left out when the common mode is worked out, and choosing a mode passes over them.
    EXPECT_EQ(options().icons()->selection(), 1);
    const auto& stored = store.config().entries;
    EXPECT_EQ(stored[0].style.iconMode, IconMode::badge);
    EXPECT_EQ(stored[1].style.iconMode, IconMode::badge);
    EXPECT_EQ(stored[2].style.iconMode, IconMode::image);
    EXPECT_EQ(stored[2].style.imageFile, "e2.png");

    // Only custom images: no mode to show, and no image drawn in the preview.
    store.editConfig([](AppConfig& config) {
        for (Entry& entry : config.entries) entry.style.iconMode = IconMode::image;
    });
    EXPECT_EQ(options().icons()->selection(), -1);
    // The name e2.png was stored, but no such file was put in the folder, so the model has to cope
    // with an image it cannot load.
    EXPECT_TRUE(previewModel().image("e2").isNull());
}

// The unnamed namespace keeps this type apart from the StepperCase of the controls tests, which
// has different fields. Two such definitions in a shared named namespace would break the
// one-definition rule.
struct StepperCase {
    const char* name;
    std::int64_t stored;
    bool lessEnabled, moreEnabled;
    // After one click on each enabled button, in turn: less first.
    std::int64_t afterLess, afterMore;
};

class StepperLimitTest : public AppearancePageTest, public testing::WithParamInterface<StepperCase> {};

// Follows odd values through to the store. A stored 9 is shown as 9, less writes 8, and the
// disabled more leaves 9. A stored 0 stays 0 after less and becomes 1 after more.
TEST_P(StepperLimitTest, ColumnsAndRowsStepWithinOneToSixAndShowOddValuesUnchanged) {
    const StepperCase& c = GetParam();
    // Both fields get the same value, so one loop can check both steppers.
    store.editConfig(
        [&](AppConfig& config) { config.appearance.columns = config.appearance.rows = c.stored; });
    for (CountStepper* stepper : {options().columns(), options().rows()}) {
        EXPECT_EQ(stepper->value(), c.stored);
        EXPECT_EQ(stepper->lessButton()->isEnabled(), c.lessEnabled);
        EXPECT_EQ(stepper->moreButton()->isEnabled(), c.moreEnabled);
    }
    // In the rows where this button is disabled, the click must leave the stored value alone,
    // which is why afterLess equals stored there.
    click(options().columns()->lessButton());
    EXPECT_EQ(store.config().appearance.columns, c.afterLess);
    store.editConfig([&](AppConfig& config) { config.appearance.rows = c.stored; });
    click(options().rows()->moreButton());
    EXPECT_EQ(store.config().appearance.rows, c.afterMore);
    EXPECT_EQ(previewModel().appearance().rows, c.afterMore);
}

INSTANTIATE_TEST_SUITE_P(Values, StepperLimitTest,
                         testing::Values(StepperCase{"AtLowest", 1, false, true, 1, 2},
                                         StepperCase{"AtHighest", 6, true, false, 5, 6},
                                         StepperCase{"AboveRangeFromFile", 9, true, false, 8, 9},
                                         StepperCase{"BelowRangeFromFile", 0, false, true, 0, 1}),
                         [](const testing::TestParamInfo<StepperCase>& row) {
                             return std::string(row.param.name);
                         });

// The caption is read right after each click without running the event loop, so the update has to
// happen synchronously.
TEST_F(AppearancePageTest, CaptionFollowsThePosition) {
    EXPECT_EQ(caption(), "Opens next to the mouse pointer");
    click(options().positions()[1]);
    EXPECT_EQ(caption(), "Opens in the center of the screen");
    click(options().positions()[2]);
    EXPECT_EQ(caption(), "Opens over the window you clicked in");
    // A row that is already on still writes its position (nothing changes, nothing breaks).
    click(options().positions()[2]);
    EXPECT_EQ(store.config().appearance.position, PickerPosition::window);
    click(options().positions()[0]);
    EXPECT_EQ(caption(), "Opens next to the mouse pointer");
}

// Nothing is configured beyond the fixture's entries, so these are the preview's own sample
// values, with the first of the picker's entries preselected.
TEST_F(AppearancePageTest, PreviewShowsTheSampleFromMailWithTheFirstEntrySelected) {
    EXPECT_EQ(previewModel().sourceName(), "Mail");
    EXPECT_NE(previewModel().link().find("/pull/1284"), std::string::npos);
    EXPECT_EQ(previewModel().entries(), store.pickerEntries());
    EXPECT_EQ(previewModel().selectedID(), "e0");
    EXPECT_TRUE(page->previewView()->isPreview());
}

TEST_F(AppearancePageTest, PreviewFallsBackToListedEntriesAndShowsNoneWithoutAny) {
    store.editConfig([](AppConfig& config) {
        for (Entry& entry : config.entries) entry.isVisible = false;
    });
    // Confirms the premise: with nothing visible the real picker would be empty, and only then
    // does the preview turn to the listed entries.
    ASSERT_TRUE(store.pickerEntries().empty());
    EXPECT_EQ(previewModel().entries(), store.listedEntries());
    EXPECT_EQ(previewModel().entries().size(), 4u);

    // With no entries left there is nothing to fall back to, and the selection must become empty
    // rather than keep the old id e0.
    store.editConfig([](AppConfig& config) { config.entries.clear(); });
    EXPECT_TRUE(previewModel().entries().empty());
    EXPECT_EQ(previewModel().selectedID(), std::nullopt);
}

TEST_F(AppearancePageTest, ChangesMadeElsewhereRedrawThePreviewAtOnce) {
    store.editConfig([](AppConfig& config) { config.entries = entries(12); });
    EXPECT_EQ(previewModel().entries().size(), 12u);
    store.editConfig([](AppConfig& config) { config.appearance.layout = PickerLayout::strip; });
    EXPECT_EQ(options().layoutChoice()->selection(), 1);
    // The cast gives null for any other view class, so this proves that the layout view was really
    // exchanged and not just the setting.
    EXPECT_NE(qobject_cast<StripLayoutView*>(page->previewView()->layoutView()), nullptr);
}

TEST_F(AppearancePageTest, ClicksInThePreviewDoNothingButTheTestLinkButton) {
    page->show();
    // Waits until the window is on screen, so that the positions computed below come from a
    // finished layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    const AppConfig before = store.config();
    ScaledToFitWidth* picker = page->preview()->picker();
    // The picker may be drawn smaller than its widget, so the target is the centre of the drawn
    // content, not of the widget.
    const QPoint middle = picker->contentRect().center().toPoint();
    // Moving first covers hovering as well: if the pointer could select an entry in the preview,
    // the check for e0 below would notice it.
    QTest::mouseMove(picker, middle);
    QTest::mouseClick(picker, Qt::LeftButton, {}, middle);
    // A point near the corner of the stage, next to the picker and the caption rather than on
    // them.
    QTest::mouseClick(page->preview(), Qt::LeftButton, {}, QPoint(5, 5));
    click(page->preview()->caption());
    EXPECT_EQ(store.config(), before);
    EXPECT_EQ(previewModel().selectedID(), "e0");
    EXPECT_EQ(testLinks, 0);

    click(page->preview()->testLinkButton());
    EXPECT_EQ(testLinks, 1);
    EXPECT_EQ(store.config(), before);
}

// The preview's panel colour, sampled inside its edge where nothing else is drawn.
int panelLightness(AppearancePage& page) {
    ScaledToFitWidth* picker = page.preview()->picker();
    const QImage drawn = picker->grab().toImage();
    // Takes a point 6 pixels in from the left edge at half height. Content at (20, 10) with size
    // 300 by 200 gives (26, 110). Using the content's rectangle keeps the point on the panel when
    // the preview is scaled.
    const QPointF inside = picker->contentRect().topLeft() + QPointF(6, picker->contentRect().height() / 2);
    return drawn.pixelColor(inside.toPoint()).lightness();
}

TEST_F(AppearancePageTest, SystemThemeFollowsTheDesktopsColourScheme) {
    store.editConfig([](AppConfig& config) { config.appearance.theme = PickerTheme::system; });
    // Lightness runs from 0 to 255. The limits 200 and 60 lie far apart, so small changes to the
    // panel colours do not break the test.
    EXPECT_GT(panelLightness(*page), 200) << "light desktop";
    // The store is not touched here, so the preview has to listen to the colour scheme itself to
    // redraw.
    colorScheme.setDark(true);
    EXPECT_LT(panelLightness(*page), 60) << "dark desktop";

    // A chosen theme holds whatever the desktop says.
    click(options().theme()->segment(1));
    EXPECT_GT(panelLightness(*page), 200);
}

TEST_F(AppearancePageTest, PreviewShrinksToFitButIsNeverEnlarged) {
    store.editConfig([](AppConfig& config) { config.appearance.columns = 6; });
    page->resize(900, 900);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    ScaledToFitWidth* picker = page->preview()->picker();
    const QSize natural = page->previewView()->size();
    // The premise of the test: if six columns fitted, the scale would be 1 and the next checks
    // would say nothing about shrinking.
    ASSERT_GT(natural.width(), picker->width()) << "six columns are wider than the space";
    // Available width divided by natural width. With 600 pixels for a picker of 800 the scale is
    // 0.75, and the height shrinks by the same factor, so the proportions are kept.
    EXPECT_NEAR(picker->scale(), double(picker->width()) / natural.width(), 1e-9);
    EXPECT_NEAR(picker->contentRect().height(), natural.height() * picker->scale(), 1e-6);

    // Three clicks go from 6 back to 3 columns, which together with the wider page leaves more
    // room than the picker needs.
    click(options().columns()->lessButton());
    click(options().columns()->lessButton());
    click(options().columns()->lessButton());
    page->resize(1600, 900);
    // Lets Qt handle pending resize and layout events before the geometry is read.
    QTest::qWait(0);
    // The scale stops at 1 although there is space to spare; otherwise the preview would show the
    // picker larger than it really is.
    EXPECT_EQ(picker->scale(), 1.0);
    EXPECT_EQ(picker->contentRect().size(), QSizeF(page->previewView()->size()));
}

// The steppers and segmented controls take their accessible names from the titles of their rows,
// as a screen reader would otherwise announce a value such as 3 without saying what it counts.
TEST_F(AppearancePageTest, ControlsCarryTheirRowTitlesForAssistiveTechnology) {
    QAccessibleInterface* columns = QAccessible::queryAccessibleInterface(options().columns());
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(columns->text(QAccessible::Name), "Columns");
    EXPECT_EQ(columns->text(QAccessible::Value), "3");
    QAccessibleInterface* layout = QAccessible::queryAccessibleInterface(options().layoutChoice());
    EXPECT_EQ(layout->text(QAccessible::Name), "Layout");
    EXPECT_EQ(layout->text(QAccessible::Value), "Grid");
    QAccessibleInterface* preview = QAccessible::queryAccessibleInterface(page->preview());
    EXPECT_EQ(preview->text(QAccessible::Name), "Preview");
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(page->preview()->testLinkButton());
    EXPECT_EQ(button->text(QAccessible::Name), "Open a test link");
    EXPECT_EQ(button->text(QAccessible::Description), "Shows the real picker with a sample link");
}

TEST_F(AppearancePageTest, KeyboardReachesEveryControlAndSteersThem) {
    page->show();
    // The key presses below go to the application's focus widget, and there is none unless the
    // window is active.
    QApplication::setActiveWindow(page.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));

    // Qt links the focus chain into a ring, so the walk ends when it is back at the page. The page
    // is also the start, which is why the condition comes after the body.
    std::vector<QWidget*> tabStops;
    QWidget* at = page.get();
    do {
        // Tab stops at a widget only if its policy accepts Tab and it is visible and enabled, so
        // the three conditions mirror what a user can reach.
        if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(page.get()) && at->isEnabled())
            tabStops.push_back(at);
        at = at->nextInFocusChain();
    } while (at != page.get());
    // Both steppers stand at 3 here, so either of their buttons is enabled and can be expected
    // among the stops. One segment stands for each segmented control.
    std::vector<QWidget*> controls{options().layoutChoice()->segment(0), options().icons()->segment(1),
                                   options().iconSize()->segment(2),     options().columns()->lessButton(),
                                   options().rows()->moreButton(),       options().theme()->segment(2),
                                   page->preview()->testLinkButton()};
    controls.insert(controls.end(), options().shows().begin(), options().shows().end());
    controls.insert(controls.end(), options().positions().begin(), options().positions().end());
    // Checks that the controls can be reached, not the order in which Tab visits them.
    for (QWidget* control : controls)
        EXPECT_NE(std::find(tabStops.begin(), tabStops.end(), control), tabStops.end())
            << control->accessibleName().toStdString();

    // Looks up the focus widget anew for each key, because the arrow keys move the focus from
    // segment to segment.
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    options().layoutChoice()->segment(0)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right);
    EXPECT_EQ(store.config().appearance.layout, PickerLayout::strip);
    press(Qt::Key_Right);
    // The selection goes from grid to strip to list, and this third press must neither wrap round
    // to grid nor leave the control.
    press(Qt::Key_Right);
    EXPECT_EQ(store.config().appearance.layout, PickerLayout::list) << "stops at the last segment";
    EXPECT_EQ(QApplication::focusWidget(), options().layoutChoice()->segment(2));
    press(Qt::Key_Left);
    EXPECT_EQ(store.config().appearance.layout, PickerLayout::strip);

    options().columns()->moreButton()->setFocus(Qt::TabFocusReason);
    // Five presses from 3 columns: the first three reach 6 and the last two must have no effect.
    for (int i = 0; i < 5; ++i) press(Qt::Key_Up);
    EXPECT_EQ(store.config().appearance.columns, 6);
    // At 6 the more button becomes disabled and cannot keep the focus. It has to pass to the less
    // button, or the next key press would no longer reach the stepper.
    EXPECT_EQ(QApplication::focusWidget(), options().columns()->lessButton()) << "focus stays in the stepper";
    // Down and minus both lower the value, from 6 to 5 and then to 4; plus brings it back to 5.
    press(Qt::Key_Down);
    press(Qt::Key_Minus);
    EXPECT_EQ(store.config().appearance.columns, 4);
    press(Qt::Key_Plus);
    EXPECT_EQ(store.config().appearance.columns, 5);
    EXPECT_EQ(options().columns()->value(), 5);
}

} // namespace
} // namespace fw
