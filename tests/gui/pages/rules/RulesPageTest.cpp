/*
 * Exercises the rules page over a config store in a temporary folder and a fake platform. Links,
 * menu choices, clicks, keys and drops go in through the widgets, and the results are read from
 * the stored rules and from the state of the rows. The fixture stores its config before it builds
 * the page, and the page follows later edits of the store, which is how tests imitate a change
 * made elsewhere. Two tables, one of links to try and one of rules to add, run the same steps with
 * different input. Rules are addressed by index, so a row has to be fetched again once the order
 * has changed.
 */
#include "gui/pages/rules/RulesPage.h"

#include "gui/controls/BoxedField.h"
#include "gui/controls/ButtonStyles.h"
#include "gui/controls/Checkbox.h"
#include "gui/controls/RadioRow.h"
#include "gui/pages/rules/AddRuleForm.h"
#include "gui/pages/rules/LinkOptionsCard.h"
#include "gui/pages/rules/MenuButton.h"
#include "gui/pages/rules/RowParts.h"
#include "gui/pages/rules/RuleRow.h"
#include "platform/fake/FakePlatform.h"
#include "services/store/ConfigStore.h"
#include "support/GuiTestApp.h"

#include <QAccessible>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace fw {
namespace {

// A store with three entries (two installed, one whose application is gone) and three rules.
class RulesPageTest : public testing::Test {
protected:
    // Qt widgets need an application object first, so this member comes ahead of the page.
    QApplication& app = test::guiApp();
    QTemporaryDir dir;
    // The scan reports no browsers, so the entries in play are the ones a test stores itself.
    ConfigStore store{dir.filePath("config"), StoreServices{[] { return BrowserScan{}; }}};
    FakePlatform platform;
    // Declared after the store and the platform, so it is destroyed before them and never outlives
    // what it was built on.
    std::unique_ptr<RulesPage> page;

    // The path is filled in either way, but the file is created only when installed is true.
    // "gone" therefore points at a desktop file that does not exist, which a row shows as "not
    // installed".
    Entry entry(const std::string& id, const std::string& name, bool installed) {
        Entry e;
        e.id = id;
        e.bundleID = id;
        e.browserName = name;
        e.appPath = dir.filePath(QString::fromStdString(id) + ".desktop").toStdString();
        e.style.label = name;
        e.isCustom = true;
        if (installed) {
            // Opening for writing creates an empty file, and that is enough: the entry needs the
            // file to exist, not to hold anything.
            QFile file(QString::fromStdString(e.appPath));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        return e;
    }

    // Every rule gets its own random id, which the drop test later uses as the dragged text.
    static Rule rule(RuleKind kind, const std::string& pattern, const std::string& target,
                     bool enabled = true) {
        Rule r;
        r.id = Uuid::random();
        r.kind = kind;
        r.pattern = pattern;
        r.targetID = target;
        r.isEnabled = enabled;
        return r;
    }

    void SetUp() override {
        AppConfig config;
        config.entries = {entry("firefox", "Firefox", true), entry("chromium", "Chromium", true),
                          entry("gone", "Gone", false)};
        // Tests rely on these positions: 0 is github.com, 1 is docs, 2 is example.org and switched
        // off, and 3 is old.example.net, whose target id belongs to no entry. Adding or moving a
        // rule here shifts the indexes and the expected counts of 4 and 5.
        config.rules = {rule(RuleKind::domain, "github.com", "firefox"),
                        rule(RuleKind::contains, "docs", "chromium"),
                        rule(RuleKind::domain, "example.org", "firefox", false),
                        rule(RuleKind::exact, "old.example.net", "removed-entry")};
        store.setConfig(config);
        page = std::make_unique<RulesPage>(pageServices(platform, &store, [] {}));
        page->resize(1000, 900);
    }

    // Reads the store and not the rows, so it shows the order that was saved.
    std::vector<std::string> patterns() const {
        std::vector<std::string> out;
        for (const Rule& r : store.config().rules) out.push_back(r.pattern);
        return out;
    }

    // The text must match exactly. A missing item is recorded as a failure before null is
    // returned, so the log names the title even when the caller uses the result at once.
    static QAction* action(QMenu* menu, const QString& text) {
        for (QAction* a : menu->actions())
            if (a->text() == text) return a;
        ADD_FAILURE() << "no menu item " << text.toStdString();
        return nullptr;
    }

    // Separators are left out, so a list of titles can be compared without regard to how the menu
    // is divided.
    static QStringList titles(QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) out << a->text();
        return out;
    }

    void tryLink(const QString& link) {
        // With everything selected, the first key replaces the former link, so calls can follow
        // one another.
        page->testField()->selectAll();
        QTest::keyClicks(page->testField(), link);
    }
};

// hitRow counts from 0 while the sentence counts from 1, so row 1 goes with "Rule 2 matches."
struct TestCase {
    const char* name;
    QString link;
    int hitRow; // -1 for none
    const char* text;
};

// Deriving from the fixture gives each row of the table a fresh store and page.
class TestPanelTable : public RulesPageTest, public testing::WithParamInterface<TestCase> {};

TEST_P(TestPanelTable, answersWhileTypingAndHighlightsTheDecidingRow) {
    const TestCase& c = GetParam();
    tryLink(c.link);
    EXPECT_EQ(page->testResult()->accessibleName().toStdString(), std::string(c.text));
    // All rows are checked, so a highlight left on the wrong row fails too. A hitRow of -1 equals
    // no index, which demands that every row is unlit.
    for (std::size_t i = 0; i < page->rows().size(); ++i)
        EXPECT_EQ(page->rows()[i]->isHit(), static_cast<int>(i) == c.hitRow) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Links, TestPanelTable,
    testing::Values(TestCase{"hit", "https://github.com/a/b/pull/1", 0,
                             "Rule 1 matches. Opens in Firefox without showing the picker."},
                    TestCase{"trimmedOfSpacesAndTabs", " \thttps://gist.github.com/x \t", 0,
                             "Rule 1 matches. Opens in Firefox without showing the picker."},
                    TestCase{"secondRule", "https://example.com/docs/intro", 1,
                             "Rule 2 matches. Opens in Chromium without showing the picker."},
                    TestCase{"disabledRuleIgnored", "https://www.example.org/", -1,
                             "No rule matches. The picker will show."},
                    TestCase{"removedTargetPassedOver", "https://old.example.net/", -1,
                             "No rule matches. The picker will show."},
                    TestCase{"miss", "https://kernel.org/", -1, "No rule matches. The picker will show."}),
    [](const testing::TestParamInfo<TestCase>& row) { return std::string(row.param.name); });

TEST_F(RulesPageTest, resultFollowsTheOnMatchSettingAndClickedIn) {
    tryLink("https://github.com/");
    // The link is not typed again: the answer for the one already in the field has to change with
    // the setting.
    QTest::mouseClick(page->preselectRow(), Qt::LeftButton);
    EXPECT_EQ(store.config().onMatch, OnMatch::preselect);
    EXPECT_TRUE(page->preselectRow()->isOn());
    EXPECT_FALSE(page->openNowRow()->isOn());
    EXPECT_EQ(page->testResult()->accessibleName(),
              "Rule 1 matches. The picker shows with Firefox selected.");

    // A rule for one application decides only links clicked there.
    store.editConfig([](AppConfig& config) {
        config.rules[0].sourceApp = SourceApp{"org.gnome.Terminal", "Terminal"};
    });
    EXPECT_FALSE(page->rows()[0]->isHit()) << "any app is not the terminal";
    // Terminal is on offer here because the rule edited above names it.
    QAction* terminal = action(page->testAppMenu()->menu(), "Terminal");
    ASSERT_NE(terminal, nullptr);
    terminal->trigger();
    EXPECT_EQ(page->testAppMenu()->text(), "Terminal");
    EXPECT_TRUE(page->rows()[0]->isHit());
    action(page->testAppMenu()->menu(), "Any app")->trigger();
    EXPECT_FALSE(page->rows()[0]->isHit());
}

// typed goes into the field and stored is what the new rule must hold. They differ where the page
// tidies the input, as with a whole link typed for a domain rule.
struct AddCase {
    const char* name;
    const char* kind;
    QString typed;
    std::string stored;
    RuleKind storedKind;
};

class AddRuleTable : public RulesPageTest, public testing::WithParamInterface<AddCase> {};

TEST_P(AddRuleTable, addsEachKindAndKeepsTheChoicesForTheNext) {
    const AddCase& c = GetParam();
    AddRuleForm* form = page->addForm();
    action(form->kindMenu()->menu(), c.kind)->trigger();
    action(form->targetMenu()->menu(), "Chromium")->trigger();
    QTest::keyClicks(form->patternField(), c.typed);
    QTest::keyClick(form->patternField(), Qt::Key_Return);

    // Four rules from the fixture and the new one. It is asserted because the checks below take
    // the last rule for the added one.
    ASSERT_EQ(store.config().rules.size(), 5u);
    // This refers into the store's config, so no edit of the store may come before its last use.
    const Rule& added = store.config().rules.back();
    EXPECT_EQ(added.pattern, c.stored);
    EXPECT_EQ(added.kind, c.storedKind);
    EXPECT_EQ(added.targetID, "chromium");
    EXPECT_TRUE(added.isEnabled);
    EXPECT_EQ(form->patternField()->text(), "") << "only the pattern is cleared";
    EXPECT_EQ(form->kindMenu()->text(), c.kind);
    EXPECT_EQ(form->targetMenu()->text(), "Chromium");
    EXPECT_EQ(page->rows().size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AddRuleTable,
    testing::Values(AddCase{"domainKeepsTheHost", "Domain and subdomains", "HTTPS://Docs.Rust-Lang.org/std/",
                            "docs.rust-lang.org", RuleKind::domain},
                    AddCase{"exact", "Exact host", "mail.example.com", "mail.example.com", RuleKind::exact},
                    AddCase{"contains", "Link contains", "/review/", "/review/", RuleKind::contains},
                    AddCase{"regexTrimmed", "Regular expression", "  ^https://x\\.org/  ",
                            "^https://x\\.org/", RuleKind::regex}),
    [](const testing::TestParamInfo<AddCase>& row) { return std::string(row.param.name); });

TEST_F(RulesPageTest, invalidRegexIsRefusedWithItsLine) {
    AddRuleForm* form = page->addForm();
    EXPECT_FALSE(form->addButton()->isEnabled()) << "nothing typed yet";
    action(form->kindMenu()->menu(), "Regular expression")->trigger();
    // Neither the bracket nor the group is closed, so the expression can't be compiled.
    QTest::keyClicks(form->patternField(), "([a-z");
    EXPECT_FALSE(form->errorLine()->isHidden());
    EXPECT_EQ(form->errorLine()->text(), "That regular expression isn't valid.");
    EXPECT_FALSE(form->addButton()->isEnabled());
    // Return is a second way to add a rule and must be refused just like the button; the count
    // stays at the fixture's 4.
    QTest::keyClick(form->patternField(), Qt::Key_Return);
    EXPECT_EQ(store.config().rules.size(), 4u);

    // Typing goes on from the text already there: "([a-z" and "])" make "([a-z])", which is valid.
    QTest::keyClicks(form->patternField(), "])");
    EXPECT_TRUE(form->errorLine()->isHidden());
    EXPECT_TRUE(form->addButton()->isEnabled());
    QTest::mouseClick(form->addButton(), Qt::LeftButton);
    EXPECT_EQ(store.config().rules.back().pattern, "([a-z])");
    EXPECT_EQ(store.config().rules.back().targetID, "firefox") << "the first available target";
}

TEST_F(RulesPageTest, rowsReorderByMenuKeysAndDrops) {
    RuleRow* first = page->rows().front();
    QMenu* menu = first->contextMenu();
    // The ends of the list limit the menu: the top row can't go up and the bottom row can't go
    // down.
    EXPECT_FALSE(action(menu, "Move Up")->isEnabled());
    EXPECT_TRUE(action(menu, "Move Down")->isEnabled());
    EXPECT_FALSE(action(page->rows().back()->contextMenu(), "Move Down")->isEnabled());
    action(menu, "Move Down")->trigger();
    EXPECT_EQ(patterns(), (std::vector<std::string>{"docs", "github.com", "example.org", "old.example.net"}));

    // A focused row moves with Alt+Down and keeps the focus.
    page->show();
    page->activateWindow();
    // A widget has keyboard focus only in an active window, so the focus checks below would fail
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    page->rows()[1]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->rows()[1], Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(patterns(), (std::vector<std::string>{"docs", "example.org", "github.com", "old.example.net"}));
    // The focus follows the rule from row 1 to row 2 and does not stay with the position.
    ASSERT_TRUE(page->rows()[2]->hasFocus());
    // Takes the last move back, so the drops start from docs, github.com, example.org,
    // old.example.net.
    QTest::keyClick(page->rows()[2], Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(patterns()[1], "github.com");

    // A dropped rule lands just above the row it is dropped on; other text changes nothing.
    const auto dropOn = [](RuleRow* row, const QString& text) {
        // Plays a drag by hand: the row first gets the enter event, then the drop. The result
        // tells whether the row accepted the drop.
        QMimeData data;
        data.setText(text);
        // Qt delivers a drop only to the widget the drag entered.
        QDragEnterEvent enter(QPoint(50, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &enter);
        EXPECT_TRUE(row->isDropTarget()) << "the drop line shows while the drag hovers";
        QDropEvent drop(QPointF(50, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &drop);
        EXPECT_FALSE(row->isDropTarget());
        return drop.isAccepted();
    };
    // Copied before the move, since index 3 belongs to another rule once the drop has gone
    // through.
    const QString lastID = QString::fromStdString(store.config().rules[3].id.toString());
    EXPECT_TRUE(dropOn(page->rows()[0], lastID));
    EXPECT_EQ(patterns(), (std::vector<std::string>{"old.example.net", "docs", "github.com", "example.org"}));

    // The text has to be exactly a rule's id: a trailing newline is enough to refuse it. The drop
    // line still shows for such text while it hovers, as dropOn() checks; only the drop itself is
    // turned down.
    for (const QString& text : {QString("https://example.org/"), QString("x"), lastID + "\n"})
        EXPECT_FALSE(dropOn(page->rows()[2], text)) << text.toStdString();
    EXPECT_EQ(patterns()[0], "old.example.net");
}

TEST_F(RulesPageTest, rowsSwitchOffAndDeleteAndSayWhatTheirTargetIs) {
    RuleRow* second = page->rows()[1];
    EXPECT_EQ(QAccessible::queryAccessibleInterface(second->enableBox())->text(QAccessible::Name),
              "Enable rule for docs");
    EXPECT_EQ(second->deleteButton()->accessibleName(), "Delete rule for docs");
    QTest::mouseClick(second->enableBox(), Qt::LeftButton);
    EXPECT_FALSE(store.config().rules[1].isEnabled);
    EXPECT_NE(page->rows()[1]->graphicsEffect(), nullptr) << "a rule switched off is dimmed";

    // This link contains "docs" and would hit the rule if it were still on.
    tryLink("https://example.com/docs");
    EXPECT_FALSE(page->rows()[1]->isHit()) << "nor does it match any longer";

    QTest::mouseClick(page->rows()[1]->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(patterns(), (std::vector<std::string>{"github.com", "example.org", "old.example.net"}));

    const auto labelsOf = [](QWidget* row) {
        QStringList texts;
        for (QLabel* label : row->findChildren<QLabel*>()) texts << label->text();
        return texts;
    };
    // After the deletion, index 2 is old.example.net, whose target id matches no entry at all.
    EXPECT_TRUE(labelsOf(page->rows()[2]).contains("Browser removed"));
    // Here the entry still exists and only its application is missing, so the row can name it,
    // unlike the removed one above.
    store.editConfig([](AppConfig& config) { config.rules[0].targetID = "gone"; });
    EXPECT_TRUE(labelsOf(page->rows()[0]).contains("Gone · not installed"));
}

TEST_F(RulesPageTest, linkOptionsAreOffUntilTurnedOnAndFollowTheFile) {
    Checkbox* openDestination = page->linkOptions()->openDestinationBox();
    Checkbox* removeTracking = page->linkOptions()->removeTrackingBox();
    EXPECT_FALSE(openDestination->isOn());
    EXPECT_FALSE(removeTracking->isOn());
    // The options are optional in the config, so "never set" differs from "both off".
    EXPECT_FALSE(store.config().links) << "a file without the options keeps none until one is changed";
    EXPECT_FALSE(openDestination->accessibleDescription().isEmpty());

    QTest::mouseClick(removeTracking, Qt::LeftButton);
    ASSERT_TRUE(store.config().links);
    // The first value is for opening the destination, the second for removing tracking. One click
    // creates the pair, with the untouched option at false.
    EXPECT_EQ(*store.config().links, (LinkOptions{false, true}));
    // The keyboard reaches it as well: Space on the focused box.
    openDestination->setFocus();
    QTest::keyClick(openDestination, Qt::Key_Space);
    EXPECT_EQ(*store.config().links, (LinkOptions{true, true}));
    QTest::mouseClick(removeTracking, Qt::LeftButton);
    EXPECT_EQ(*store.config().links, (LinkOptions{true, false}));

    // A change made elsewhere (the file edited, another window) shows at once.
    store.editConfig([](AppConfig& config) { config.links = LinkOptions{false, true}; });
    EXPECT_FALSE(openDestination->isOn());
    EXPECT_TRUE(removeTracking->isOn());
}

TEST_F(RulesPageTest, knownAppsComeFromRulesChoicesAndRunningAppsInBothMenus) {
    // Only Terminal should get into the menus: Tracker has false as its last value, and the third
    // one carries the page's own id, which is left out although its last value is true.
    platform.fakeWorkspace.running = {RunningApp{10, "org.gnome.Terminal", "Terminal", "", true},
                                      RunningApp{11, "tracker-miner", "Tracker", "", false},
                                      RunningApp{12, RulesPage::ownID, "Forkwright", "", true}};
    store.editConfig([](AppConfig& config) {
        // Rule 2 is switched off, yet the application it names must still be offered.
        config.rules[2].sourceApp = SourceApp{"thunderbird", "Thunderbird"};
    });
    DesktopApp editor;
    editor.id = "org.gnome.TextEditor";
    editor.name = "Text Editor";
    editor.path = "/apps/org.gnome.TextEditor.desktop";
    // The dialog answers with a path, and the registry supplies the name "Text Editor" that the
    // menu then shows.
    platform.appRegistry.add(editor);
    // Two answers for the two "Choose app…" steps below: first the editor, then a cancel.
    platform.fakeDialogs.applicationAnswers = {editor.path, std::nullopt};

    action(page->addForm()->appMenu()->menu(), "Choose app…")->trigger();
    EXPECT_EQ(page->addForm()->appMenu()->text(), "Text Editor");
    action(page->addForm()->appMenu()->menu(), "Choose app…")->trigger();
    EXPECT_EQ(page->addForm()->appMenu()->text(), "Text Editor") << "cancelling keeps the choice";

    // Thunderbird comes from a rule, Text Editor from the choice and Terminal from the running
    // applications, yet they stand together in alphabetical order between the two fixed items.
    const QStringList expected = {"Any app", "Terminal", "Text Editor", "Thunderbird", "Choose app…"};
    EXPECT_EQ(titles(page->testAppMenu()->menu()), expected);
    // The editor was chosen in the add form, but the menu for trying links offers it as well.
    EXPECT_EQ(titles(page->addForm()->appMenu()->menu()), expected);

    action(page->addForm()->targetMenu()->menu(), "Firefox")->trigger();
    QTest::keyClicks(page->addForm()->patternField(), "notes.example.com");
    QTest::keyClick(page->addForm()->patternField(), Qt::Key_Return);
    EXPECT_EQ(store.config().rules.back().sourceApp, (SourceApp{"org.gnome.TextEditor", "Text Editor"}));
}

} // namespace
} // namespace fw
