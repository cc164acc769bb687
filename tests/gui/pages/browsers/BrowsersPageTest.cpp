/*
 * Drives a real browsers page over a store in a temporary folder, using mouse clicks, key presses,
 * drag events and accessibility actions, then checks both the store and what the rows, notice and
 * panel show. Each test calls open() first, because that creates the store and fills the page
 * services, and only then makePage(). Changes run both ways: the page's controls write to the
 * store, and changes made directly in the store must appear on the page. Dialog answers and scan
 * results are scripted in the fixture before the click that uses them.
 */
#include "gui/pages/browsers/BrowsersPage.h"

#include "BrowsersFixture.h"
#include "gui/controls/ButtonStyles.h"
#include "gui/controls/Checkbox.h"
#include "gui/pages/browsers/CustomizePanel.h"
#include "gui/pages/browsers/EntryList.h"
#include "gui/pages/browsers/EntryRow.h"
#include "gui/pages/browsers/ProfileImportSheet.h"
#include "gui/pages/browsers/ProfileNotice.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

namespace fw {
namespace {

class PageTest : public testing::BrowsersTest {
protected:
    // Applications outside the catalog: one entry each, ids "app0", "app1", ...
    std::vector<Entry> apps(int count) {
        // Each id gets its own file through installed(), so these rows don't count as missing
        // applications. The name "App 1" is what the accessible names are later checked against.
        std::vector<Entry> entries;
        for (int i = 0; i < count; ++i) {
            const std::string id = "app" + std::to_string(i);
            const auto built =
                BrowserCatalog::entries(InstalledApp{id, installed(id), "App " + std::to_string(i)}, {}, {});
            entries.insert(entries.end(), built.begin(), built.end());
        }
        return entries;
    }

    // Needs open() to have run, since `services` points at the store made there. The page is shown
    // because isVisible() stays false for children of a hidden window. The caller's page is a
    // local, so it is destroyed before the fixture's store.
    std::unique_ptr<BrowsersPage> makePage() {
        auto page = std::make_unique<BrowsersPage>(services);
        page->resize(1000, 800);
        page->show();
        return page;
    }

    // Reads the key texts from top to bottom, so the position in the result is the position in the
    // list.
    static std::vector<std::string> chips(const BrowsersPage& page) {
        std::vector<std::string> keys;
        for (const EntryRow* row : page.list()->rows()) keys.push_back(row->mainArea()->state().keyText);
        return keys;
    }

    // Drags the entry `dragged` over the row of `target` and drops it there.
    static void drop(BrowsersPage& page, const std::string& dragged, const std::string& target) {
        // ASSERT_NE leaves only this helper when the row is missing; the calling test carries on.
        EntryRow* row = page.list()->row(target);
        ASSERT_NE(row, nullptr) << target;
        QMimeData data;
        data.setText(QString::fromStdString(dragged));
        const QPoint at = row->rect().center();
        // The enter event comes first because it is what marks the row as a drop target; the drop
        // must clear that mark. Both events are sent synchronously, so the mime data on the stack
        // outlives them. The expectations also hold for an unknown id or the row's own id: such a
        // drop is accepted and simply changes nothing.
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &enter);
        EXPECT_TRUE(row->isDropTarget());
        QDropEvent dropped(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        EXPECT_FALSE(row->isDropTarget());
    }
};

TEST_F(PageTest, KeyChipsNumberTheFirstNineVisibleEntries) {
    std::vector<Entry> entries = apps(11);
    // Eleven entries with one hidden leave ten visible ones for nine keys: app4 takes "4", app9
    // takes "9" and app10 gets the dash. A hidden entry keeps its row but uses up no number.
    entries[3].isVisible = false;
    open(entries);
    auto page = makePage();
    EXPECT_EQ(chips(*page),
              (std::vector<std::string>{"1", "2", "3", "hidden", "4", "5", "6", "7", "8", "9", "\u2014"}));

    // Showing the hidden entry gives it a number and pushes the last one out.
    QTest::mouseClick(page->list()->row("app3")->checkbox(), Qt::LeftButton);
    EXPECT_TRUE(store->entry("app3")->isVisible);
    EXPECT_EQ(chips(*page),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "\u2014", "\u2014"}));

    // Hiding works the same way in reverse. The checkbox name still says "Show" when unchecked, so
    // the checked state alone tells the two apart.
    QTest::mouseClick(page->list()->row("app0")->checkbox(), Qt::LeftButton);
    EXPECT_FALSE(store->entry("app0")->isVisible);
    EXPECT_EQ(chips(*page).front(), "hidden");
    EXPECT_EQ(page->list()->row("app0")->checkbox()->accessibleName(), "Show App 0 in the picker");
}

TEST_F(PageTest, SubtitleSaysWhenTheApplicationIsGone) {
    std::vector<Entry> entries = browser("chromium", {{"Default", "Me"}, {"Profile 1", "Work"}});
    open(entries);
    // The file is deleted after the store took the entries and before the page is built, so the
    // entry stays listed and its row has to report the missing application.
    QFile::remove(QString::fromStdString(entries.front().appPath));
    auto page = makePage();
    EXPECT_EQ(page->list()->row("chromium#Profile 1")->mainArea()->state().subtitle,
              "Chromium \u00b7 Work \u00b7 not installed");
}

TEST_F(PageTest, DroppingAnEntryMovesItBeforeTheRow) {
    open(apps(4));
    auto page = makePage();
    // The cases run in sequence on one page, so each order starts from the one before. Dropping
    // app0 on app3 takes it out, leaving 1, 2, 3, and puts it back before app3: 1, 2, 0, 3.
    // Reordering the cases would change the expected lists.
    const struct {
        const char* dragged;
        const char* target;
        std::vector<std::string> order;
    } cases[] = {
        {"app0", "app0", {"app0", "app1", "app2", "app3"}}, // onto itself
        {"app0", "app1", {"app0", "app1", "app2", "app3"}}, // onto the row below
        {"app0", "app3", {"app1", "app2", "app0", "app3"}},
        {"app3", "app1", {"app3", "app1", "app2", "app0"}},
        {"nothing", "app1", {"app3", "app1", "app2", "app0"}},
    };
    for (const auto& c : cases) {
        drop(*page, c.dragged, c.target);
        EXPECT_EQ(listedIDs(), c.order) << c.dragged << " on " << c.target;
        // The rows are compared as well as the store, so a page that fails to redraw after the
        // move is caught.
        std::vector<std::string> shown;
        for (const EntryRow* row : page->list()->rows()) shown.push_back(row->entry().id);
        EXPECT_EQ(shown, c.order);
    }
}

TEST_F(PageTest, RemovedEntriesComeBackWithTheRestoreButton) {
    open(apps(5));
    auto page = makePage();
    EXPECT_FALSE(page->restoreButton()->isVisible());
    page->select("app2");
    // The removal goes straight to the store, so the page must follow a change it did not start.
    // It takes the selected app2 and both its neighbours, which leaves app0 and app4.
    store->removeEntries({"app1", "app2", "app3"});
    ASSERT_TRUE(page->restoreButton()->isVisible());
    EXPECT_EQ(page->restoreButton()->text(), "Restore removed (3)");
    // The selected entry went: the first listed one is shown.
    EXPECT_EQ(page->selectedID(), "app0");
    ASSERT_NE(page->panel(), nullptr);
    EXPECT_EQ(page->panel()->entry().id, "app0");

    QTest::mouseClick(page->restoreButton(), Qt::LeftButton);
    EXPECT_EQ(listedIDs().size(), 5u);
    EXPECT_FALSE(page->restoreButton()->isVisible());
}

TEST_F(PageTest, EmptyListShowsNoPanel) {
    open({});
    auto page = makePage();
    EXPECT_EQ(page->panel(), nullptr);
    EXPECT_TRUE(page->list()->rows().empty());
    EXPECT_FALSE(page->restoreButton()->isVisible());
    // With nothing listed the selection is empty, not an empty id.
    EXPECT_EQ(page->selectedID(), std::nullopt);
}

TEST_F(PageTest, AddAppSelectsTheAddedOrAlreadyListedEntry) {
    open(browser("chromium"));
    platform.appRegistry.add(desktopApp("org.gnome.Epiphany", installed("org.gnome.Epiphany"), "Web"));
    // This application has the id and path of the chromium entry already in the list, so choosing
    // it later must find that entry.
    platform.appRegistry.add(desktopApp("chromium", store->entry("chromium")->appPath, "Chromium"));
    auto page = makePage();
    page->select("chromium#private");

    // Each click on the button uses one scripted answer, so the answer is queued just before its
    // click.
    platform.fakeDialogs.applicationAnswers.push_back(std::nullopt); // cancelled
    QTest::mouseClick(page->addAppButton(), Qt::LeftButton);
    EXPECT_EQ(page->selectedID(), "chromium#private");

    platform.fakeDialogs.applicationAnswers.push_back("org.gnome.Epiphany");
    QTest::mouseClick(page->addAppButton(), Qt::LeftButton);
    EXPECT_EQ(page->selectedID(), "org.gnome.Epiphany");
    EXPECT_EQ(page->panel()->entry().id, "org.gnome.Epiphany");

    // Counted after the first application was added, so the next choice must move the selection
    // without adding an entry.
    const std::size_t before = store->config().entries.size();
    platform.fakeDialogs.applicationAnswers.push_back("chromium");
    QTest::mouseClick(page->addAppButton(), Qt::LeftButton);
    EXPECT_EQ(page->selectedID(), "chromium");
    EXPECT_EQ(store->config().entries.size(), before);
}

TEST_F(PageTest, KeyboardDrivesTheListWithTheStoresOperations) {
    open(apps(3));
    auto page = makePage();
    page->activateWindow();
    EntryList* list = page->list();
    list->setFocus();
    // Tests just the tab bit, so policies that also accept clicks pass.
    EXPECT_EQ(list->focusPolicy() & Qt::TabFocus, Qt::TabFocus);

    // The page starts with app0 selected, so Down reaches app1. Space hides it, yet it stays in
    // the listed order and can still be moved.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(page->selectedID(), "app1");
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(store->entry("app1")->isVisible);
    QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(listedIDs(), (std::vector<std::string>{"app1", "app0", "app2"}));
    // Two steps down carry app1 from the front to the end: 1, 0, 2 becomes 0, 1, 2 and then 0, 2,
    // 1. The selection moves with the entry, so the next plain Up lands on app2.
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(listedIDs(), (std::vector<std::string>{"app0", "app2", "app1"}));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(page->selectedID(), "app2");
    // After a removal the selection goes to the first entry, app0, not to the neighbour app1.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(listedIDs(), (std::vector<std::string>{"app0", "app1"}));
    EXPECT_EQ(page->selectedID(), "app0");
}

TEST_F(PageTest, RowsOfferTheirActionsToAssistiveTechnology) {
    open(apps(2));
    auto page = makePage();
    EntryRow* row = page->list()->row("app1");
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(row->checkbox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::CheckBox);
    EXPECT_EQ(box->text(QAccessible::Name), "Show App 1 in the picker");
    // The toggle changes the store, and `row` is used again below, so the list has to keep this
    // row widget through the update.
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(store->entry("app1")->isVisible);

    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(row->mainArea());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->text(QAccessible::Name), "App 1");
    // The same interface is read before and after the press, so its selected state has to be live.
    EXPECT_FALSE(main->state().selected);
    main->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(page->selectedID(), "app1");
    EXPECT_TRUE(main->state().selected);
}

TEST_F(PageTest, BlockedProfilesAreNamedThroughTheSheet) {
    // Profile names equal to their folder names stand for names that could not be read. The
    // blocked list then tells the page which browser to ask about.
    const std::vector<Entry> entries =
        browser("chromium", {{"Default", "Default"}, {"Profile 1", "Profile 1"}});
    open(entries, {InstalledApp{"chromium", entries.front().appPath, "chromium"}});
    auto page = makePage();
    ASSERT_FALSE(page->notice()->isHidden());
    // The blocked application is passed as "chromium" in lower case, so the heading's "Chromium"
    // does not come from that name.
    EXPECT_EQ(page->notice()->heading()->text(), "Forkwright can't read the profile names of Chromium");
    ASSERT_EQ(page->notice()->buttons().size(), 1u);
    EXPECT_EQ(page->notice()->buttons()[0]->text(), "Enter Chromium names\u2026");

    QTest::mouseClick(page->notice()->buttons()[0], Qt::LeftButton);
    ProfileImportSheet* sheet = page->importSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->target().app.bundleID, "chromium");
    // One profile per line, folder and name separated by a bar. The line break is typed as a
    // Return key, so the text box must accept it as a new line.
    typeText(sheet->textBox(), "Default | Me\nProfile 1 | Work");
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    // Waits while events are processed, because the sheet may go away only after the click has
    // returned.
    QTRY_COMPARE(page->importSheet(), nullptr);
    EXPECT_EQ(store->entry("chromium#Default")->style.label, "Me");
    EXPECT_TRUE(page->notice()->isHidden());

    // The panel opens a fresh sheet for the selected entry's browser.
    page->select("chromium#Profile 1");
    QTest::mouseClick(page->panel()->editProfilesButton(), Qt::LeftButton);
    ASSERT_NE(page->importSheet(), nullptr);
    // The names saved through the first sheet are not carried over into the new one.
    EXPECT_TRUE(page->importSheet()->textBox()->toPlainText().isEmpty());
    QTest::mouseClick(page->importSheet()->cancelButton(), Qt::LeftButton);
    QTRY_COMPARE(page->importSheet(), nullptr);
}

TEST_F(PageTest, RescanAsksDiscoveryAgain) {
    open(apps(1));
    auto page = makePage();
    // The store's scan callback reads this member when it is called, so replacing the entries here
    // is enough for the next rescan to see them. app0 is found again and must not be listed twice.
    scan.entries = apps(2);
    QTest::mouseClick(page->rescanButton(), Qt::LeftButton);
    EXPECT_EQ(listedIDs(), (std::vector<std::string>{"app0", "app1"}));
    EXPECT_EQ(page->rescanButton()->text(), "Rescan browsers");
    EXPECT_TRUE(page->rescanButton()->isEnabled());
    EXPECT_EQ(page->list()->rows().size(), 2u);
}

} // namespace
} // namespace fw
