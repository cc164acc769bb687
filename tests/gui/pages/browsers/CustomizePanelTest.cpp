/*
 * Tests the customize panel on its own, without the page around it, by typing into its fields and
 * clicking its swatches, icon rows and buttons. Each edit is expected to reach the store at once,
 * and the panel then has to show what the store holds, including where the store's value differs
 * from what was typed. chromiumPanel() must come first in a test, because it opens the store that
 * the other helpers read. Dialog answers and launches go through the fake platform, so nothing
 * real is opened.
 */
#include "gui/pages/browsers/CustomizePanel.h"

#include "BrowsersFixture.h"
#include "gui/controls/BoxedField.h"
#include "gui/controls/ButtonStyles.h"
#include "gui/controls/RadioRow.h"
#include "gui/pages/browsers/EntryIconBox.h"
#include "gui/pages/browsers/SwatchButton.h"

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace fw {
namespace {

class PanelTest : public testing::BrowsersTest {
protected:
    // Chromium with profiles Default (named Person 1) and Profile 2 (still named by folder).
    std::unique_ptr<CustomizePanel> chromiumPanel(const std::string& id) {
        open(browser("chromium", {{"Default", "Person 1"}, {"Profile 2", "Profile 2"}}));
        // The id must be one of the entries just opened, since the lookup result is dereferenced
        // unchecked. The panel is shown so that the isVisible() checks mean something.
        auto panel = std::make_unique<CustomizePanel>(services, *store->entry(id));
        panel->show();
        return panel;
    }

    // Looks the entry up again and returns a copy, so each call gives the style as it is now.
    EntryStyle style(const std::string& id) const { return store->entry(id)->style; }

    static void typeInto(BoxedField* field, const QString& text) {
        field->setFocus();
        // Selecting the old text makes the first key replace it; otherwise the typing would add to
        // what is there.
        field->selectAll();
        QTest::keyClicks(field, text);
    }
};

TEST_F(PanelTest, FieldsWriteTheStoreOnEveryKeystroke) {
    auto panel = chromiumPanel("chromium#Default");
    const std::string id = "chromium#Default";

    // The badge keeps three characters, so the fourth key is dropped from both the store and the
    // field.
    typeInto(panel->badgeField(), "Work");
    EXPECT_EQ(style(id).mono, "Wor");
    EXPECT_EQ(panel->badgeField()->text(), "Wor");

    // The dot holds one upper-case letter: "w" is stored as "W". With "xyz" the first key replaces
    // the old letter and the other two are dropped, leaving "X".
    typeInto(panel->dotField(), "w");
    EXPECT_EQ(style(id).avatar, "W");
    typeInto(panel->dotField(), "xyz");
    EXPECT_EQ(style(id).avatar, "X");

    int changes = 0;
    // Connected after the badge and dot edits, so only the label's four keys are counted.
    QObject::connect(store.get(), &ConfigStore::configChanged, [&] { ++changes; });
    typeInto(panel->labelField(), "Home");
    EXPECT_EQ(changes, 4); // one store change per key
    EXPECT_EQ(style(id).label, "Home");
    EXPECT_EQ(panel->previewLabel()->text(), "Home");

    // An emptied label is stored as empty; it does not fall back to the profile's name.
    panel->labelField()->selectAll();
    QTest::keyClick(panel->labelField(), Qt::Key_Backspace);
    EXPECT_EQ(style(id).label, "");
}

TEST_F(PanelTest, SwatchesRingTheExactColourAndSetIt) {
    auto panel = chromiumPanel("chromium#Default");
    const auto& swatches = panel->swatches();
    ASSERT_EQ(swatches.size(), BrowserCatalog::palette().size());
    // Asks the buttons afresh on each call, so one helper serves before and after every colour
    // change.
    const auto selectedNames = [&] {
        QStringList names;
        for (SwatchButton* swatch : swatches)
            if (swatch->isSelected()) names << swatch->accessibleName();
        return names;
    };
    // The expected name is worked out from the entry's colour, so the test does not depend on
    // which palette colour discovery picks. Exactly one match is required, otherwise "the selected
    // swatch" would be unclear.
    QStringList expected;
    for (const auto& swatch : BrowserCatalog::palette())
        if (swatch.hex == style("chromium#Default").colorHex) expected << QString::fromStdString(swatch.name);
    ASSERT_EQ(expected.size(), 1);
    EXPECT_EQ(selectedNames(), expected);

    // Makes sure the click below really changes the colour; a swatch that was already selected
    // would prove nothing.
    ASSERT_FALSE(swatches[1]->isSelected());
    QTest::mouseClick(swatches[1], Qt::LeftButton);
    EXPECT_EQ(style("chromium#Default").colorHex, swatches[1]->swatch().hex);
    EXPECT_EQ(selectedNames(), QStringList{QString::fromStdString(swatches[1]->swatch().name)});
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(swatches[1]);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().selected);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromStdString(swatches[1]->swatch().name));

    // Not exactly a palette colour (case differs): nothing is ringed.
    store->updateEntry("chromium#Default", [](Entry& e) { e.style.colorHex = "#2f5fd0"; });
    // The colour was changed through the store, so this also shows that the panel follows changes
    // it did not make.
    EXPECT_TRUE(selectedNames().isEmpty());
}

TEST_F(PanelTest, IconModesSetTheModeAndCustomImageAsksEachTime) {
    auto panel = chromiumPanel("chromium#Default");
    // The rows are, in order, badge, application icon and custom image; the clicks below rely on
    // these positions.
    const auto& rows = panel->iconRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2]->text(), "Custom image\u2026");
    EXPECT_TRUE(rows[1]->isOn()); // discovered entries start with the application icon

    QTest::mouseClick(rows[0], Qt::LeftButton);
    EXPECT_EQ(style("chromium#Default").iconMode, IconMode::badge);
    EXPECT_TRUE(rows[0]->isOn());
    EXPECT_FALSE(rows[1]->isOn());

    // Cancelled: nothing changes.
    QTest::mouseClick(rows[2], Qt::LeftButton);
    // No answer was queued, which the fake dialog treats as a cancel. The request is counted all
    // the same, so the total reaches 3 after the cancelled, the answered and the repeated click.
    EXPECT_EQ(platform.fakeDialogs.imageRequests, 1);
    EXPECT_EQ(style("chromium#Default").iconMode, IconMode::badge);

    const QString image = temp.filePath("me.png");
    // A real image file is needed, because the preview must end up with a loaded picture and not
    // just a changed mode.
    QImage(4, 4, QImage::Format_ARGB32).save(image);
    platform.fakeDialogs.imageAnswers.push_back(image.toStdString());
    QTest::mouseClick(rows[2], Qt::LeftButton);
    EXPECT_EQ(style("chromium#Default").iconMode, IconMode::image);
    EXPECT_TRUE(rows[2]->isOn());
    EXPECT_FALSE(panel->previewIcon()->icon().customImage.isNull());

    // Already on, it still asks for another image.
    QTest::mouseClick(rows[2], Qt::LeftButton);
    EXPECT_EQ(platform.fakeDialogs.imageRequests, 3);

    // Reset is compared with the entry's own default style as a whole, so the icon mode returns to
    // the application icon too.
    QTest::mouseClick(panel->resetButton(), Qt::LeftButton);
    EXPECT_EQ(style("chromium#Default"), store->entry("chromium#Default")->defaultStyle);
    EXPECT_TRUE(rows[1]->isOn());
}

TEST_F(PanelTest, UnnamedProfileGetsHelpThatOpensItsInformationPage) {
    auto panel = chromiumPanel("chromium#Profile 2");
    EXPECT_TRUE(panel->unnamedHelp()->isVisible());
    // The panel must show the same text as the shared launch display, and the literal below pins
    // its form. Quotes surround the profile folder because it contains a space.
    EXPECT_EQ(panel->launchText()->text(),
              QString::fromStdString(services.launchDisplay(*store->entry("chromium#Profile 2"), "<url>")));
    EXPECT_EQ(panel->launchText()->text(), "chromium --profile-directory=\"Profile 2\" <url>");

    QTest::mouseClick(panel->openProfileButton(), Qt::LeftButton);
    const auto launches = platform.fakeWorkspace.launches();
    ASSERT_EQ(launches.size(), 1u);
    // The launch passes the folder as one argument without quotes; those belong only to the
    // displayed command.
    EXPECT_EQ(launches[0].arguments,
              (std::vector<std::string>{"--profile-directory=Profile 2", "chrome://version"}));

    // Any name other than the folder's counts as naming the profile, so the help goes away while
    // the panel stays open.
    typeInto(panel->labelField(), "Kids");
    EXPECT_FALSE(panel->unnamedHelp()->isVisible());
}

TEST_F(PanelTest, ImportAndRemoveAllDependOnTheBrowser) {
    auto panel = chromiumPanel("chromium#Default");
    // The panel only emits this request and opens no sheet itself; the page does that.
    QSignalSpy editRequests(panel.get(), &CustomizePanel::editProfilesRequested);
    ASSERT_TRUE(panel->editProfilesButton()->isVisible());
    EXPECT_EQ(panel->editProfilesButton()->text(), "Edit Chromium profiles\u2026");
    QTest::mouseClick(panel->editProfilesButton(), Qt::LeftButton);
    EXPECT_EQ(editRequests.count(), 1);
    EXPECT_FALSE(panel->unnamedHelp()->isVisible());

    // Default, Profile 2 and Private window are Chromium's entries.
    ASSERT_TRUE(panel->removeAllButton()->isVisible());
    EXPECT_EQ(panel->removeAllButton()->text(), "Remove all Chromium");
    QTest::mouseClick(panel->removeAllButton(), Qt::LeftButton);
    // The private window entry goes together with the two profiles, which leaves the list empty.
    EXPECT_TRUE(store->listedEntries().empty());

    // An application added by hand: no import, and alone it has no "Remove all".
    platform.appRegistry.add(desktopApp("org.gnome.Epiphany", installed("org.gnome.Epiphany"), "Web"));
    // The answer has to be queued before addCustomApp() asks for it; value() would throw if the
    // dialog were cancelled.
    platform.fakeDialogs.applicationAnswers.push_back("org.gnome.Epiphany");
    const std::string added = store->addCustomApp().value();
    CustomizePanel custom(services, *store->entry(added));
    custom.show();
    EXPECT_FALSE(custom.editProfilesButton()->isVisible());
    EXPECT_FALSE(custom.removeAllButton()->isVisible());
    EXPECT_FALSE(custom.unnamedHelp()->isVisible());
    QTest::mouseClick(custom.removeButton(), Qt::LeftButton);
    EXPECT_FALSE(store->entry(added)); // custom entries are dropped, not marked
}

TEST_F(PanelTest, MoveButtonsMoveByOnePlace) {
    auto panel = chromiumPanel("chromium#Profile 2");
    // Profile 2 starts second of three, so one step up makes it first.
    QTest::mouseClick(panel->moveUpButton(), Qt::LeftButton);
    EXPECT_EQ(listedIDs(),
              (std::vector<std::string>{"chromium#Profile 2", "chromium#Default", "chromium#private"}));
    QTest::mouseClick(panel->moveUpButton(), Qt::LeftButton); // already first
    EXPECT_EQ(listedIDs().front(), "chromium#Profile 2");
    // Two steps down take it past Default and then past the private window. The same panel is used
    // throughout, so its buttons must keep acting on this entry as its place changes.
    QTest::mouseClick(panel->moveDownButton(), Qt::LeftButton);
    QTest::mouseClick(panel->moveDownButton(), Qt::LeftButton);
    EXPECT_EQ(listedIDs(),
              (std::vector<std::string>{"chromium#Default", "chromium#private", "chromium#Profile 2"}));
}

TEST_F(PanelTest, FieldsAreReachedByTab) {
    auto panel = chromiumPanel("chromium#Default");
    panel->activateWindow();
    // Qt reports a focus widget only for the active window, so the test stops here if the panel
    // does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    panel->labelField()->setFocus();
    QTest::keyClick(panel->labelField(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), panel->badgeField());
    QTest::keyClick(panel->badgeField(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), panel->dotField());
    QTest::keyClick(panel->dotField(), Qt::Key_Tab);
    // Tab goes from the last text field to the first swatch, so the colours can be reached without
    // a mouse.
    EXPECT_EQ(QApplication::focusWidget(), panel->swatches().front());
}

} // namespace
} // namespace fw
