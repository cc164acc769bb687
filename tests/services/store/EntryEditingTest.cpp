/*
 * Exercises the store's operations on the entry list: reordering, removing and restoring, adding
 * applications, choosing images and importing profile names. The tests open a store on a prepared
 * configuration, queue dialog answers where the user would be asked, and compare the order of ids,
 * the flags and the saved file. Removal of a scanned entry is a mark rather than a deletion, and
 * the other operations depend on it: moves step over marked entries, and adding the same
 * application again clears the mark.
 */
#include "StoreFixture.h"
#include "core/browsers/CatalogEntries.h"

namespace fw::testing {
namespace {

class EntryEditingTest : public StoreTest {
protected:
    // Entries with these ids; those named in `removed` are marked removed.
    ConfigStore& openWithEntries(const std::vector<std::string>& ids,
                                 const std::set<std::string>& removed = {}) {
        AppConfig config;
        for (const std::string& id : ids) {
            config.entries.push_back(makeEntry(id, installedApp(id)));
            if (removed.contains(id)) config.entries.back().removed = true;
        }
        return openWith(config);
    }
};

TEST_F(EntryEditingTest, MoveEntryBefore) {
    struct Case {
        const char* name;
        std::string id, before;
        std::vector<std::string> expected;
    };
    // Only the position of the moved entry changes and the others keep their order, so C before A
    // turns A, B, C into C, A, B. An unknown target stands for the end of the list, but an unknown
    // entry changes nothing.
    const Case cases[] = {
        {"in front of itself", "A", "A", {"A", "B", "C"}},
        {"unknown target: to the end", "A", "nope", {"B", "C", "A"}},
        {"to the front", "C", "A", {"C", "A", "B"}},
        {"unknown entry", "nope", "A", {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigStore& store = openWithEntries({"A", "B", "C"});
        store.moveEntry(c.id, c.before);
        EXPECT_EQ(idsOf(store.config().entries), c.expected);
        EXPECT_EQ(idsOf(savedConfig().entries), c.expected);
    }
}

TEST_F(EntryEditingTest, MoveEntryBySwapsAmongListedEntries) {
    struct Case {
        const char* name;
        std::vector<std::string> ids;
        std::set<std::string> removed;
        std::string id;
        int by;
        std::vector<std::string> expected;
    };
    // Steps are counted among entries not marked removed, and the two entries then trade places in
    // the full list. With B removed, C by -1 reaches A and gives C, B, A, with B still in the
    // middle. Among four listed entries, A by 2 trades with C and gives C, B, A, D, where a shift
    // would give B, C, A, D. A step past either end does nothing.
    const Case cases[] = {
        {"removed neighbour skipped", {"A", "B", "C"}, {"B"}, "C", -1, {"C", "B", "A"}},
        {"first entry up", {"A", "B", "C"}, {}, "A", -1, {"A", "B", "C"}},
        {"last entry down", {"A", "B", "C"}, {}, "C", 1, {"A", "B", "C"}},
        {"two places: a swap, not a shift", {"A", "B", "C", "D"}, {}, "A", 2, {"C", "B", "A", "D"}},
        {"removed entry does not move", {"A", "B", "C"}, {"B"}, "B", 1, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigStore& store = openWithEntries(c.ids, c.removed);
        store.moveEntry(c.id, c.by);
        EXPECT_EQ(idsOf(store.config().entries), c.expected);
        for (const std::string& id : c.removed) EXPECT_TRUE(store.entry(id)->isRemoved());
    }
}

TEST_F(EntryEditingTest, RemovingDeletesTheRulesAndRestoringBringsBackOnlyEntries) {
    AppConfig config;
    config.entries = {makeEntry("A", installedApp("A")), makeEntry("B", installedApp("B"))};
    config.entries.push_back(makeEntry("custom", installedApp("custom")));
    config.entries.back().isCustom = true;
    config.rules = {makeRule("a.example", "A"), makeRule("b.example", "B"), makeRule("c.example", "custom")};
    ConfigStore& store = openWith(config);

    // The two ids end differently: the scanned entry A stays in the list marked as removed, so a
    // later scan that finds it does not list it again, while the custom entry is erased. The rules
    // of both go, which leaves only b.example.
    store.removeEntries({"A", "custom"});
    // Each id is removed as a change of its own, hence two signals for one call.
    EXPECT_EQ(configSignals, 2);
    EXPECT_EQ(idsOf(store.config().entries), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(store.entry("A")->isRemoved());
    ASSERT_EQ(store.config().rules.size(), 1U);
    EXPECT_EQ(store.config().rules[0].targetID, "B");

    // A rescan that still finds A keeps it removed.
    store.rescan();
    EXPECT_EQ(idsOf(store.listedEntries()), std::vector<std::string>{"B"});

    // Restoring resets the mark to no value at all, not to false. The rule deleted along with A
    // does not return, so the count stays at 1.
    store.restoreRemovedEntries();
    EXPECT_EQ(idsOf(store.listedEntries()), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(store.entry("A")->removed.has_value());
    EXPECT_EQ(store.config().rules.size(), 1U);
    EXPECT_EQ(savedConfig(), store.config());
}

TEST_F(EntryEditingTest, AddingAnAppWhoseEntriesWereRemovedRestoresThem) {
    AppConfig config;
    config.entries = {makeEntry("other", installedApp("other")),
                      makeEntry("chromium", installedApp("chromium")),
                      makeEntry("chromium#private", installedApp("chromium"))};
    config.entries[1].removed = true;
    config.entries[1].isVisible = false;
    config.entries[2].removed = true;
    ConfigStore& store = openWith(config);
    apps.addBrowser("chromium", store.entry("chromium")->appPath, "Chromium");
    // The chosen file belongs to an application already in the list, so both of its entries,
    // chromium#private included, come back at their old places and no custom entry is appended.
    // The hidden one is made visible too, since the user has just asked for it.
    dialogs.applicationAnswers = {store.entry("chromium")->appPath};

    EXPECT_EQ(store.addCustomApp(), "chromium");
    EXPECT_EQ(idsOf(store.listedEntries()),
              (std::vector<std::string>{"other", "chromium", "chromium#private"}));
    EXPECT_TRUE(store.entry("chromium")->isVisible);
    EXPECT_FALSE(store.entry("chromium")->isCustom);
}

TEST_F(EntryEditingTest, AddingANewAppAppendsACustomEntryNamedByTheDesktopEntry) {
    ConfigStore& store = openWithEntries({"A"});
    const std::string path = installedApp("org.example.Reader");
    apps.add(DesktopApp{"org.example.Reader", path, "Example Reader", "reader %U", "", "", false});
    dialogs.applicationAnswers = {path};

    // The id and bundleID come from the desktop entry's id, and the browser name and label both
    // start as its display name.
    const std::optional<std::string> id = store.addCustomApp();
    ASSERT_EQ(id, "org.example.Reader");
    const Entry added = store.config().entries.back();
    EXPECT_EQ(added.id, "org.example.Reader");
    EXPECT_EQ(added.bundleID, "org.example.Reader");
    EXPECT_EQ(added.appPath, path);
    EXPECT_EQ(added.browserName, "Example Reader");
    EXPECT_EQ(added.style.label, "Example Reader");
    EXPECT_TRUE(added.isCustom);
    EXPECT_TRUE(added.isVisible);
    EXPECT_EQ(savedConfig(), store.config());
}

TEST_F(EntryEditingTest, AddingNothingUsableChangesNothing) {
    ConfigStore& store = openWithEntries({"A"});
    const std::string self = installedApp("app.forkwright.Forkwright");
    apps.add(DesktopApp{"app.forkwright.Forkwright", self, "Forkwright", "forkwright %U", "", "", false});
    // Cancelled, excluded (the program itself), and a file that is no application.
    dialogs.applicationAnswers = {std::nullopt, self, root().string() + "/notes.txt"};

    for (int i = 0; i < 3; ++i) EXPECT_FALSE(store.addCustomApp());
    EXPECT_EQ(dialogs.applicationRequests, 3);
    EXPECT_EQ(configSignals, 0);
    EXPECT_EQ(idsOf(store.config().entries), std::vector<std::string>{"A"});
}

TEST_F(EntryEditingTest, ChosenImageIsCopiedUnderAFreshNameKeepingItsExtension) {
    ConfigStore& store = openWithEntries({"A"});
    const fs::path chosen = root() / "Pictures" / "Photo.PNG";
    writeBytes(chosen, "image bytes");
    // The same picture is chosen twice to show that each choice makes its own copy under a new
    // name.
    dialogs.imageAnswers = {chosen.string(), chosen.string()};

    store.chooseCustomImage("A");
    const std::optional<std::string> first = store.entry("A")->style.imageFile;
    ASSERT_TRUE(first);
    // A UUID in text form has 36 characters and ".PNG" adds 4; the extension keeps its capitals.
    EXPECT_EQ(first->size(), 36U + 4U);
    EXPECT_TRUE(Uuid::parse(first->substr(0, 36)));
    EXPECT_TRUE(first->ends_with(".PNG"));
    EXPECT_EQ(readBytes(folder() / "Images" / *first), "image bytes");
    EXPECT_EQ(store.entry("A")->style.iconMode, IconMode::image);
    // The choice touches the current style only, so the default style still holds the mode from
    // before it.
    EXPECT_EQ(store.entry("A")->defaultStyle.iconMode, IconMode::app);

    store.chooseCustomImage("A");
    EXPECT_NE(store.entry("A")->style.imageFile, first);
    // The earlier copy stays in the folder although the entry no longer points to it.
    EXPECT_TRUE(fs::exists(folder() / "Images" / *first));
    EXPECT_EQ(savedConfig(), store.config());
}

TEST_F(EntryEditingTest, ImageChoiceThatFailsKeepsThePreviousImage) {
    ConfigStore& store = openWithEntries({"A"});
    // The first answer is a cancelled dialog and the second names a file that does not exist, so
    // its copy fails.
    dialogs.imageAnswers = {std::nullopt, (root() / "vanished.png").string()};

    store.chooseCustomImage("A");
    store.chooseCustomImage("A");
    // An unknown id is turned away before a dialog opens, which is why three calls make only two
    // requests.
    store.chooseCustomImage("unknown");
    EXPECT_EQ(dialogs.imageRequests, 2);
    EXPECT_EQ(configSignals, 0);
    EXPECT_FALSE(store.entry("A")->style.imageFile);
}

} // namespace
} // namespace fw::testing

namespace fw::testing {
namespace {

TEST_F(EntryEditingTest, ImportedNamesRelabelGuessedProfileEntriesInPlace) {
    const InstalledApp chromium{"chromium", installedApp("chromium"), "chromium"};
    // A name equal to its profile folder counts as a guess, and that is what makes the blocked
    // browser show up in browsersMissingProfiles below.
    const std::vector<ChromiumProfile> guessed = {{"Default", "Default"}, {"Profile 1", "Profile 1"}};
    AppConfig config;
    config.entries = {makeEntry("A", installedApp("A"))};
    for (const Entry& entry : BrowserCatalog::detectedEntries(chromium, guessed))
        config.entries.push_back(entry);
    scan.blocked = {chromium};
    ConfigStore& store = openWith(config);
    ASSERT_EQ(store.browsersMissingProfiles(), std::vector<InstalledApp>{chromium});

    // Each line pairs a profile folder with its real name. Entries are matched by folder, so
    // "Profile 1 | Work" changes the label and profileName of chromium#Profile 1 while its id and
    // position stay, and rules that point to that id keep working.
    store.importProfiles(
        ProfileImport::parse("Default | Person 1\nProfile 1 | Work", BrowserFamily::chromium), chromium);
    EXPECT_EQ(idsOf(store.config().entries), idsOf(config.entries));
    EXPECT_EQ(store.entry("chromium#Default")->style.label, "Person 1");
    EXPECT_EQ(store.entry("chromium#Profile 1")->profileName, "Work");
    EXPECT_TRUE(store.browsersMissingProfiles().empty());
    EXPECT_EQ(savedConfig(), store.config());
}

} // namespace
} // namespace fw::testing
