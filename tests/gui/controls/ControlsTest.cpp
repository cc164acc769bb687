/*
 * Drives the settings controls from the outside: widgets are built directly, operated with QTest
 * events or accessibility actions, and read back through getters, signals, sizes and rendered
 * pixels. Signal spies separate changes made by a user, which are reported, from values set by the
 * program, which are not. Announcements to assistive technology take another path:
 * AccessibilityEvents hooks the static AccessibleControl::announcementWatcher and records what
 * passes until it is destroyed. The fixtures start the shared GUI application before a test body
 * runs, because Qt cannot create a QWidget without one.
 */
#include "gui/controls/AccessibleControl.h"
#include "gui/controls/BoxedField.h"
#include "gui/controls/ButtonStyles.h"
#include "gui/controls/Checkbox.h"
#include "gui/controls/ControlSymbols.h"
#include "gui/controls/CountStepper.h"
#include "gui/controls/FocusRing.h"
#include "gui/controls/PageHeader.h"
#include "gui/controls/RadioRow.h"
#include "gui/controls/SegmentedControl.h"
#include "gui/controls/SmallControls.h"
#include "gui/theme/Palette.h"
#include "support/GuiTestApp.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace fw {
namespace {

class ControlsTest : public testing::Test {
protected:
    void SetUp() override { test::guiApp(); }
};

// Qt keeps the interface in its own cache and owns it, so callers must not delete it. The result
// is dereferenced unchecked in most tests, so a widget without an interface would crash there
// rather than fail an expectation.
QAccessibleInterface* accessible(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

// The loop runs the same steps with a visible and a hidden label, since hiding the text must take
// away neither the accessible name nor the reaction to clicks.
TEST_F(ControlsTest, checkboxFlipsOnClickAndKeepsItsLabelForAccessibility) {
    for (const bool hidesLabel : {false, true}) {
        Checkbox box("Open at login", hidesLabel);
        box.resize(box.sizeHint());
        QSignalSpy toggled(&box, &Checkbox::toggledByUser);
        EXPECT_EQ(accessible(&box)->text(QAccessible::Name), "Open at login");
        EXPECT_EQ(accessible(&box)->text(QAccessible::Value), "Off");

        // Two pixels in from the right edge is on the label side when the text is shown, so this
        // proves that the whole widget takes clicks. The second click below gives no position and
        // therefore lands in the centre.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 2, box.height() / 2));
        EXPECT_TRUE(box.isOn());
        EXPECT_EQ(accessible(&box)->text(QAccessible::Value), "On");
        EXPECT_TRUE(accessible(&box)->state().checked);
        QTest::mouseClick(&box, Qt::LeftButton);
        EXPECT_FALSE(box.isOn());
        // An assertion rather than an expectation, because at(1) on the next line needs two
        // recorded signals.
        ASSERT_EQ(toggled.count(), 2);
        EXPECT_EQ(toggled.at(1).at(0).toBool(), false);
    }
    EXPECT_EQ(Checkbox("Open at login", true).sizeHint(), QSize(16, 16)) << "a hidden label takes no room";
    EXPECT_GT(Checkbox("Open at login").sizeHint().width(), 16 + 10);
}

// Code that mirrors stored settings into the box relies on this: if setOn emitted toggledByUser,
// showing a value would look like a user's edit and could be written back.
TEST_F(ControlsTest, checkboxSetOnDoesNotReportAUserChange) {
    Checkbox box("Check for updates");
    QSignalSpy toggled(&box, &Checkbox::toggledByUser);
    box.setOn(true);
    EXPECT_TRUE(box.isOn());
    EXPECT_EQ(toggled.count(), 0);
}

// A radio row does not switch itself off when clicked. It reports the click and stays on, and
// setOn called from outside is what turns it off, so the owner of a group decides which row is on.
TEST_F(ControlsTest, radioRowThatIsOnStillReportsClicks) {
    RadioRow row("Near the pointer", true);
    row.resize(row.sizeHint());
    QSignalSpy clicked(&row, &QAbstractButton::clicked);
    QTest::mouseClick(&row, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(row.isOn());
    EXPECT_TRUE(accessible(&row)->state().selected);
    row.setOn(false);
    EXPECT_FALSE(accessible(&row)->state().selected);
    EXPECT_EQ(accessible(&row)->text(QAccessible::Name), "Near the pointer");
}

TEST_F(ControlsTest, segmentedControlWithoutAMatchSelectsNothingUntilClicked) {
    const std::vector<std::string> options = {"grid", "list", "compact"};
    // "other" is not among the options, so the result of indexOf goes straight into the
    // constructor as "no match". The control must accept that instead of falling back to its first
    // segment.
    SegmentedControl control({"Grid", "List", "Compact"},
                             SegmentedControl::indexOf(options, std::string("other")));
    // The control is never shown, so this lays the segments out and gives them real sizes before
    // they are clicked.
    control.adjustSize();
    QSignalSpy selected(&control, &SegmentedControl::selectedByUser);
    for (int i = 0; i < control.count(); ++i) EXPECT_FALSE(control.segment(i)->isSelected()) << i;

    QTest::mouseClick(control.segment(1), Qt::LeftButton);
    EXPECT_EQ(control.selection(), 1);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(control.segment(1)->isSelected());
    EXPECT_EQ(control.segment(1)->font().weight(), QFont::DemiBold);
    EXPECT_EQ(control.segment(0)->font().weight(), QFont::Normal);
    EXPECT_TRUE(accessible(control.segment(1))->state().selected);
    EXPECT_FALSE(accessible(control.segment(0))->state().selected);

    // Measured while segment 0 is unselected and drawn in the normal weight. Selecting it switches
    // to DemiBold, which usually runs wider, so the size hint has to be independent of the weight
    // or the neighbours would shift on selection.
    const int widthBefore = control.segment(0)->sizeHint().width();
    control.setSelection(0);
    EXPECT_EQ(control.segment(0)->sizeHint().width(), widthBefore) << "selecting does not resize a segment";
    EXPECT_EQ(SegmentedControl::indexOf(options, std::string("compact")), 2);
}

// One row of the limits table: the starting value and which of the two buttons must then be
// usable. The name becomes part of the test's name.
struct StepperCase {
    const char* name;
    int value;
    bool lessEnabled;
    bool moreEnabled;
};

class CountStepperLimits : public testing::TestWithParam<StepperCase> {
protected:
    // This fixture derives from TestWithParam and not from ControlsTest, so it has to start the
    // application itself.
    void SetUp() override { test::guiApp(); }
};

// A button is enabled when its step leads toward or stays within 1 to 6. With 9, a step down to 8
// comes closer, so less is enabled, while more would lead further away. With -2 it is the other
// way round. The value itself is shown as given, not pulled to 6 or 1.
TEST_P(CountStepperLimits, enablesOnlyStepsTowardTheRange) {
    const StepperCase& c = GetParam();
    CountStepper stepper(c.value, 1, 6, "Fewer columns", "More columns");
    EXPECT_EQ(stepper.lessButton()->isEnabled(), c.lessEnabled);
    EXPECT_EQ(stepper.moreButton()->isEnabled(), c.moreEnabled);
    EXPECT_EQ(stepper.value(), c.value) << "never clamped";
}

// The last argument turns the row's name into the test suffix. GoogleTest requires these suffixes
// to be unique and made of letters, digits or underscores, which a new row has to respect.
INSTANTIATE_TEST_SUITE_P(Values, CountStepperLimits,
                         testing::Values(StepperCase{"atLowest", 1, false, true},
                                         StepperCase{"inside", 3, true, true},
                                         StepperCase{"atHighest", 6, true, false},
                                         StepperCase{"aboveRange", 9, true, false},
                                         StepperCase{"belowRange", -2, false, true}),
                         [](const testing::TestParamInfo<StepperCase>& row) { return row.param.name; });

// Starts above the range on purpose. The click on the disabled more button leaves 9, and one click
// on less gives 8, not the upper limit 6, so stepping does not clamp either.
TEST_F(ControlsTest, countStepperStepsOneAtATimeAndDisabledStepsAreInert) {
    CountStepper stepper(9, 1, 6, "Fewer columns", "More columns");
    stepper.adjustSize();
    QSignalSpy stepped(&stepper, &CountStepper::steppedByUser);
    QTest::mouseClick(stepper.moreButton(), Qt::LeftButton);
    EXPECT_EQ(stepper.value(), 9);
    QTest::mouseClick(stepper.lessButton(), Qt::LeftButton);
    EXPECT_EQ(stepper.value(), 8);
    // One signal for two clicks: the disabled button must not have emitted anything.
    ASSERT_EQ(stepped.count(), 1);
    EXPECT_EQ(stepped.at(0).at(0).toInt(), 8);
    EXPECT_EQ(accessible(stepper.lessButton())->text(QAccessible::Name), "Fewer columns");
    EXPECT_EQ(accessible(stepper.moreButton())->text(QAccessible::Name), "More columns");
    // The button carries the minus sign U+2212, not the hyphen from the keyboard, so a comparison
    // with "-" would fail.
    EXPECT_EQ(stepper.lessButton()->text(), QString(QChar(0x2212)));
}

TEST_F(ControlsTest, boxedFieldBorderFollowsKeyboardFocus) {
    QWidget window;
    // The layout hands the row's widgets to the window as children. The window lives on the stack
    // and deletes them at the end of the test.
    auto* row = new QHBoxLayout(&window);
    auto* field = new BoxedField("", "example.org", true, 32);
    auto* other = new BoxedField("", "other", false, 32);
    row->addWidget(field);
    row->addWidget(other);
    window.show();
    window.activateWindow();
    // Qt gives widgets the keyboard focus only in the active window. Without this wait the focus
    // checks below would depend on how fast the window system answers.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Takes the focus away from the field under test, so the next two lines measure its resting
    // border even if showing the window had focused it.
    other->setFocus();
    EXPECT_EQ(field->borderWidth(), 1);
    EXPECT_EQ(field->borderColor(), Palette::control());

    field->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->borderWidth(), 2);
    EXPECT_EQ(field->borderColor(), Palette::focus());

    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(field->borderWidth(), 1);
    EXPECT_EQ(field->borderColor(), Palette::control());
    EXPECT_EQ(field->height(), 32);
    EXPECT_EQ(field->placeholderText(), "example.org");
}

// The last constructor argument selects the dark look. Border and placeholder are white at
// different opacities, so they blend with whatever dark surface lies behind, while the typed text
// has a colour of its own.
TEST_F(ControlsTest, darkBoxedFieldUsesTranslucentWhite) {
    BoxedField field("", "prompt", false, 28, true);
    EXPECT_EQ(field.borderColor(), QColor::fromRgbF(1, 1, 1, 0.14f));
    EXPECT_EQ(field.palette().color(QPalette::Text), Palette::hudLight());
    EXPECT_EQ(field.palette().color(QPalette::PlaceholderText), QColor::fromRgbF(1, 1, 1, 0.5f));
}

// A style is plain data, and look() derives the appearance from two flags, hovered first and
// pressed second, so no widget is needed here. The ghost style treats both states alike; the
// primary style reacts to the press and ignores hover.
TEST_F(ControlsTest, buttonStylesFollowHoverAndPress) {
    const GhostButtonStyle ghost{28};
    EXPECT_EQ(ghost.look(false, false).background, QColor(Qt::white));
    EXPECT_EQ(ghost.look(true, false).background, Palette::sidebar());
    EXPECT_EQ(ghost.look(false, true).background, Palette::sidebar());
    EXPECT_EQ(ghost.look(false, false).border, Palette::control());

    const PrimaryButtonStyle primary{34};
    EXPECT_EQ(primary.look(true, false).backgroundOpacity, 1.0) << "hover does not dim";
    EXPECT_EQ(primary.look(false, true).backgroundOpacity, 0.8);
    EXPECT_EQ(primary.look(false, false).text, Palette::paper());
}

TEST_F(ControlsTest, styledButtonTracksPointerAndPress) {
    StyledButton button("Rescan browsers", GhostButtonStyle{34});
    EXPECT_EQ(button.height(), 34);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    // The button is never shown, so no real pointer can enter it. Enter and leave are therefore
    // delivered by hand.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.isHovered());
    EXPECT_EQ(button.currentLook().background, Palette::sidebar());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.isHovered());
    EXPECT_EQ(button.currentLook().background, QColor(Qt::white));
    // Hover was cleared just above, so the changed background comes from the press. The release
    // has to hit the button as well, since QAbstractButton emits clicked only when the mouse is
    // let go inside it.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(button.currentLook().background, Palette::sidebar());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(clicked.count(), 1) << "the corner of the rectangle is part of the click area";
}

TEST_F(ControlsTest, gripDotsDrawSixDotsInTheirBox) {
    GripDots grip;
    EXPECT_EQ(grip.size(), QSize(28, 44));
    // The first and last centres lie symmetrically in the 28 by 44 box: (11 + 17) / 2 = 14 and (17
    // + 27) / 2 = 22 give exactly its middle. Changing the box size means moving the dots too.
    const QList<QPointF> centres = GripDots::dotCentres();
    ASSERT_EQ(centres.size(), 6);
    EXPECT_EQ(centres.front(), QPointF(11, 17));
    EXPECT_EQ(centres.back(), QPointF(17, 27));
    // The pixel checks below use widget coordinates directly, which holds as long as the grabbed
    // image has one pixel per logical unit.
    const QImage image = grip.grab().toImage();
    // A corner pixel far from the dots serves as the reference, so the test does not depend on the
    // background colour of the current palette.
    const QRgb background = image.pixel(2, 2);
    EXPECT_EQ(image.pixel(14, 17), background) << "nothing between the columns";
    EXPECT_EQ(image.pixel(14, 40), background) << "nothing below the drawing";
    // Compares the red channel alone and tolerates a difference below 24, as antialiasing may
    // blend a small dot with its surroundings even at its centre.
    for (const QPointF& centre : centres)
        EXPECT_LT(std::abs(qRed(image.pixel(centre.toPoint())) - Palette::faint().red()), 24)
            << centre.x() << "," << centre.y();
}

TEST_F(ControlsTest, cardPadsItsContentAndPageHeaderWraps) {
    auto* content = new QWidget;
    content->setFixedSize(100, 40);
    std::unique_ptr<Card> wrapped(card(content, 16));
    // The padding counts on both sides: 100 + 2 * 16 = 132 wide and 40 + 2 * 16 = 72 high.
    EXPECT_EQ(wrapped->sizeHint(), QSize(132, 72));
    wrapped->resize(wrapped->sizeHint());
    // A widget that was never shown has not run its layout yet, so the geometry read next would be
    // stale without this.
    wrapped->layout()->activate();
    EXPECT_EQ(content->geometry(), QRect(16, 16, 100, 40));

    // Twenty repeats of a 28-character sentence make 560 characters, far more than fit on one line
    // at the maximum width of 600.
    PageHeader header("Rules", QString("Checked from top to bottom. ").repeated(20));
    EXPECT_EQ(header.maximumWidth(), 600);
    EXPECT_TRUE(header.detailLabel()->wordWrap());
    EXPECT_EQ(header.titleLabel()->font().pixelSize(), 24);
    EXPECT_EQ(header.titleLabel()->font().weight(), QFont::DemiBold);
    header.resize(600, header.heightForWidth(600));
    EXPECT_GT(header.detailLabel()->heightForWidth(600), 2 * header.detailLabel()->fontMetrics().height())
        << "the detail wraps onto several lines instead of being cut";
}

TEST_F(ControlsTest, labeledFieldPutsItsTitleAboveTheContent) {
    auto* field = new BoxedField("", "Name", false, 32);
    LabeledField labeled("Name", field);
    labeled.adjustSize();
    EXPECT_EQ(labeled.titleLabel()->font().weight(), QFont::Medium);
    // QRect::bottom() is the last row inside the rectangle, so + 1 gives the first row below the
    // title, and 6 is the gap. A title at y 0 with height 16 has its bottom at 15 and puts the
    // field at 22.
    EXPECT_EQ(field->y(), labeled.titleLabel()->geometry().bottom() + 1 + 6);
}

TEST_F(ControlsTest, focusRingFollowsTabButNotClicks) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* first = new StyledButton("First", PrimaryButtonStyle{28});
    auto* second = new StyledButton("Second", GhostButtonStyle{28});
    row->addWidget(first);
    row->addWidget(second);
    // The ring is a child of the window it watches and a sibling of the buttons, so its geometry
    // and theirs share one coordinate system and can be compared directly.
    auto* ring = new FocusRing(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // As the settings window does after showing: nothing starts focused.
    if (QWidget* initial = window.focusWidget()) initial->clearFocus();

    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_FALSE(second->hasFocus()) << "a click does not take the keyboard focus";
    EXPECT_FALSE(ring->isVisible());

    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(first->hasFocus() || second->hasFocus());
    // Which button Tab reaches first depends on where Qt continues in the focus chain after the
    // focus was cleared. Either is fine, as the ring only has to surround the one that got it.
    QWidget* focused = first->hasFocus() ? first : second;
    EXPECT_TRUE(ring->isVisible());
    // Two pixels outward on each side, so the ring is 4 wider and 4 higher than the button.
    EXPECT_EQ(ring->geometry(), focused->geometry().adjusted(-2, -2, 2, 2));

    focused->clearFocus();
    // The ring must let go of the button, not merely hide, or it would keep pointing at a widget
    // that no longer has the focus.
    EXPECT_EQ(ring->target(), nullptr);
    EXPECT_FALSE(ring->isVisible());
}

// Collects what the controls announce to assistive technology while it lives.
class AccessibilityEvents {
public:
    // The watcher captures this, so the object must stay where it was created. There is a single
    // static slot, so a second recorder alive at the same time would replace the first one's hook.
    AccessibilityEvents() {
        AccessibleControl::announcementWatcher = [this](QAccessibleEvent& event) {
            received_.emplace_back(event.object(), event.type());
        };
    }
    // Emptying the slot is essential: a later announcement would otherwise call into a destroyed
    // object.
    ~AccessibilityEvents() { AccessibleControl::announcementWatcher = nullptr; }

    // The events of `type` about `object`.
    int count(QObject* object, QAccessible::Event type) const {
        return static_cast<int>(std::count(received_.begin(), received_.end(), std::make_pair(object, type)));
    }

private:
    // The pointers serve as identities for comparison and are not dereferenced, so entries may
    // outlast the widgets they name.
    std::vector<std::pair<QObject*, QAccessible::Event>> received_;
};

// Both helpers need a widget whose interface offers actions; actionInterface() returns null for
// others and is not checked here.
QStringList actionsOf(QWidget* widget) { return accessible(widget)->actionInterface()->actionNames(); }
void act(QWidget* widget, const QString& name) { accessible(widget)->actionInterface()->doAction(name); }

// Pressing through accessibility must have the same effect as a click, including the signals meant
// for user actions.
TEST_F(ControlsTest, buttonsAndTabsArePressedThroughAccessibility) {
    StyledButton button("Make default", PrimaryButtonStyle{28});
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    ASSERT_TRUE(actionsOf(&button).contains(QAccessibleActionInterface::pressAction()));
    act(&button, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 1);

    button.setEnabled(false);
    EXPECT_FALSE(actionsOf(&button).contains(QAccessibleActionInterface::pressAction()));
    // A client can request an action without looking at the list first, so a missing name is not
    // enough: doAction itself must refuse.
    act(&button, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 1) << "a disabled button cannot be pressed this way either";

    SegmentedControl tabs({"Grid", "List"}, 0);
    QSignalSpy selected(&tabs, &SegmentedControl::selectedByUser);
    EXPECT_EQ(accessible(tabs.segment(1))->role(), QAccessible::PageTab);
    act(tabs.segment(1), QAccessibleActionInterface::pressAction());
    EXPECT_EQ(tabs.selection(), 1);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_TRUE(accessible(tabs.segment(1))->state().selected);
}

TEST_F(ControlsTest, checkboxesAndRadioRowsToggleThroughAccessibilityAndAnnounceIt) {
    // Declared before the controls and thus destroyed after them, so the hook is still valid if a
    // control announces something while it is torn down.
    AccessibilityEvents events;
    Checkbox box("Open at login");
    QSignalSpy toggled(&box, &Checkbox::toggledByUser);
    // Qt expects the action a user most likely wants at the front of the list, hence first() here
    // instead of a mere contains().
    ASSERT_EQ(actionsOf(&box).first(), QAccessibleActionInterface::toggleAction());
    act(&box, QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(box.isOn());
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_TRUE(accessible(&box)->state().checked);
    EXPECT_EQ(events.count(&box, QAccessible::StateChanged), 1);
    // The box is already on, so the count stays at 1. Announcing a value that did not change would
    // make a screen reader repeat itself.
    box.setOn(true);
    EXPECT_EQ(events.count(&box, QAccessible::StateChanged), 1) << "no change, nothing announced";
    box.setOn(false);
    EXPECT_EQ(events.count(&box, QAccessible::StateChanged), 2)
        << "a change made by the program is announced too";

    RadioRow row("Near the pointer");
    QSignalSpy clicked(&row, &QAbstractButton::clicked);
    ASSERT_TRUE(actionsOf(&row).contains(QAccessibleActionInterface::toggleAction()));
    act(&row, QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(clicked.count(), 1) << "the caller decides what is on";
    row.setOn(true);
    EXPECT_TRUE(accessible(&row)->state().checked);
    // The single announcement belongs to setOn(true). The toggle action before it emitted clicked
    // but left the row off, so there was no new state to announce.
    EXPECT_EQ(events.count(&row, QAccessible::StateChanged), 1);
}

// The value runs 5, 6, 6, 5 through the actions. The refused increase at 6 adds neither a signal
// nor an announcement, which is why both counts are 2 after three calls.
TEST_F(ControlsTest, stepperIncreasesAndDecreasesThroughAccessibilityWithinItsRange) {
    AccessibilityEvents events;
    CountStepper stepper(5, 1, 6, "Fewer columns", "More columns");
    QSignalSpy stepped(&stepper, &CountStepper::steppedByUser);
    QAccessibleInterface* face = accessible(&stepper);
    EXPECT_EQ(face->role(), QAccessible::SpinBox);
    EXPECT_EQ(face->text(QAccessible::Value), "5");

    act(&stepper, QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(stepper.value(), 6);
    EXPECT_FALSE(actionsOf(&stepper).contains(QAccessibleActionInterface::increaseAction())) << "at the top";
    act(&stepper, QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(stepper.value(), 6);
    act(&stepper, QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(stepper.value(), 5);
    EXPECT_EQ(stepped.count(), 2);
    EXPECT_EQ(events.count(&stepper, QAccessible::ValueChanged), 2);

    QAccessibleValueInterface* value = face->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 1);
    EXPECT_EQ(value->maximumValue().toInt(), 6);
    value->setCurrentValue(2);
    EXPECT_EQ(stepper.value(), 2);
    // The jump from 5 to 2 counts as one user change, not three, although the buttons would need
    // three steps for it.
    EXPECT_EQ(stepped.count(), 3);
    // 40 is dropped and not clamped to 6, so the value stays at 2.
    value->setCurrentValue(40);
    EXPECT_EQ(stepper.value(), 2) << "a value outside the range is refused";
}

TEST_F(ControlsTest, segmentedControlSelectionIsSettableThroughAccessibility) {
    AccessibilityEvents events;
    SegmentedControl control({"Grid", "List", "Compact"}, -1);
    QSignalSpy selected(&control, &SegmentedControl::selectedByUser);
    QAccessibleInterface* face = accessible(&control);
    EXPECT_EQ(face->role(), QAccessible::PageTabList);
    EXPECT_EQ(face->text(QAccessible::Value), "");
    ASSERT_NE(face->valueInterface(), nullptr);
    // The value interface takes the zero-based segment index, while the text shown for the value
    // is the segment's label, so setting 2 reads back as "Compact".
    face->valueInterface()->setCurrentValue(2);
    EXPECT_EQ(control.selection(), 2);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(face->text(QAccessible::Value), "Compact");
    // One selection is announced twice at different levels: the control reports a new value and
    // the chosen segment a new state.
    EXPECT_EQ(events.count(&control, QAccessible::ValueChanged), 1);
    EXPECT_EQ(events.count(control.segment(2), QAccessible::StateChanged), 1);
    // With three segments the last index is 2, so 3 is the first one past the end.
    face->valueInterface()->setCurrentValue(3);
    EXPECT_EQ(control.selection(), 2) << "no such segment";
}

TEST_F(ControlsTest, gripDotsAndCardFramesAreLeftOutOfTheAccessibilityTree) {
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    layout->addWidget(new GripDots);
    layout->addWidget(new Checkbox("Enable rule", true));
    QAccessibleInterface* face = accessible(&row);
    // The layout holds two widgets, but the decorative grip must not appear, so the check box is
    // the one child. The assertion guards child(0) on the next line.
    ASSERT_EQ(face->childCount(), 1);
    EXPECT_EQ(face->child(0)->role(), QAccessible::CheckBox);

    auto* label = new QLabel("Inside");
    std::unique_ptr<Card> wrapped(card(label, 0));
    ASSERT_EQ(accessible(wrapped.get())->childCount(), 1);
    // The card puts no frame or clipping helper between itself and the label, as seen by assistive
    // technology: its direct child is the content.
    EXPECT_EQ(accessible(wrapped.get())->child(0)->object(), label);
}

TEST_F(ControlsTest, cardClipsItsContentToTheRoundedShape) {
    QWidget page;
    QPalette colors = page.palette();
    // A known page colour is needed because the corner checks expect exactly this colour to show
    // through outside the rounded shape.
    colors.setColor(QPalette::Window, Palette::paper());
    page.setPalette(colors);
    page.setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(&page);
    layout->setContentsMargins(10, 10, 10, 10);
    // A row that fills its whole rectangle, as a highlighted first or last row does.
    auto* content = new QWidget;
    content->setFixedSize(200, 80);
    content->setAutoFillBackground(true);
    QPalette black = content->palette();
    black.setColor(QPalette::Window, Qt::black);
    content->setPalette(black);
    // Without padding the black content reaches into the corners. With padding they would be free
    // of it anyway and the test would prove nothing about clipping.
    Card* wrapped = card(content, 0);
    layout->addWidget(wrapped);
    page.adjustSize();
    const QImage image = page.grab().toImage();
    // The card is a direct child of the page, so its position can be used as it is in the grabbed
    // picture of the page.
    const QPoint origin = wrapped->geometry().topLeft();

    EXPECT_EQ(QColor(image.pixel(origin + QPoint(1, 1))), Palette::paper())
        << "the corner shows what is behind";
    // The card is 200 by 80, so its last pixel is (199, 79). One pixel inward gives (198, 78), the
    // mirror image of (1, 1) in the opposite corner.
    EXPECT_EQ(QColor(image.pixel(origin + QPoint(199, 79) - QPoint(1, 1))), Palette::paper());
    EXPECT_EQ(QColor(image.pixel(origin + QPoint(100, 40))), QColor(Qt::black))
        << "the middle is the content";
    EXPECT_NE(QColor(image.pixel(origin + QPoint(100, 0))), QColor(Qt::black))
        << "the border is drawn over it";
}

TEST_F(ControlsTest, styledButtonMakesRoomForItsSymbol) {
    StyledButton plain("Rescan browsers", GhostButtonStyle{34});
    StyledButton withSymbol("Rescan browsers", GhostButtonStyle{34});
    withSymbol.setSymbol("arrow.clockwise");
    // Text and style are the same in both buttons, so the difference of 13 + 6 = 19 pixels is due
    // to the symbol alone.
    EXPECT_EQ(withSymbol.sizeHint().width(), plain.sizeHint().width() + 13 + 6);
    EXPECT_EQ(withSymbol.accessibleName(), "Rescan browsers");

    // Every named symbol draws something, in the colour asked for; an unknown one draws nothing.
    for (const QString& name : controlSymbolNames()) {
        QImage image(32, 32, QImage::Format_ARGB32);
        // Starting fully transparent means that any opaque pixel counted later was drawn by the
        // symbol.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintControlSymbol(painter, name, QRectF(0, 0, 32, 32), 32, Qt::red);
        // The painter has to finish before the image is read, and before the image is destroyed at
        // the end of the round.
        painter.end();
        int inked = 0;
        // Counts pixels that are more than half opaque, so faint antialiased edges alone do not
        // pass for a drawn symbol.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) inked += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
        EXPECT_GT(inked, 10) << name.toStdString();
    }
    EXPECT_TRUE(isControlSymbol("trash"));
    EXPECT_FALSE(isControlSymbol("macwindow"));
}

TEST_F(ControlsTest, pageHeaderDetailHasThreePointsBetweenLines) {
    const QString detail = QString("Checked from top to bottom. ").repeated(12);
    PageHeader header("Rules", detail);
    // A plain label with the same font, text and width serves as the baseline, so the height
    // difference is exactly what the header's line spacing adds.
    QLabel plain;
    plain.setWordWrap(true);
    plain.setFont(header.detailLabel()->font());
    plain.setText(detail);
    const int width = 400;
    // Unspaced text is a whole number of line heights tall, so the division gives the line count.
    // With 4 lines the expected extra is 3 * 4 = 12 and not 3 * 3 = 9, because the last line gets
    // the distance too.
    const int lines = plain.heightForWidth(width) / plain.fontMetrics().lineSpacing();
    ASSERT_GE(lines, 3);
    // Qt adds the distance after the last line too, where the page's own spacing follows anyway.
    EXPECT_EQ(header.detailLabel()->heightForWidth(width) - plain.heightForWidth(width), 3 * lines);
}

} // namespace
} // namespace fw
