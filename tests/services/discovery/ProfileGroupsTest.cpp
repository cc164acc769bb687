/*
 * Checks how profiles from Firefox's SQLite group stores join those of profiles.ini in a scan. The
 * fixture registers firefox-esr on a fresh home, writeStore builds real databases in its Profile
 * Groups folder, and the tests compare the resulting ids, their order and how each entry is
 * opened. Broken, locked and absent stores are covered too, the last two by calling readGroupStore
 * directly.
 */
#include "platform/app_registry/DesktopFixture.h"
#include "platform/linux/LinuxAppRegistry.h"
#include "services/discovery/BrowserDiscovery.h"
#include "services/discovery/FirefoxGroupStore.h"

#include <QLoggingCategory>

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace fw {
namespace {

using test::desktopEntry;
using test::DesktopFixture;
using test::kWebTypes;
using ::testing::ElementsAre;

// The path may be relative to the Firefox folder or absolute; the tests store both kinds.
struct Row {
    std::string name;
    std::string path;
};

// A profile-group store as Firefox writes it: the Profiles table with its columns, rows bound as
// parameters so names with quotes go in as they are.
void writeStore(const std::string& file, const std::vector<Row>& rows) {
    // SQLite creates a missing database file but not the folders above it.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db,
                     "CREATE TABLE Profiles (id INTEGER NOT NULL, path TEXT NOT NULL UNIQUE, name TEXT "
                     "NOT NULL, avatar TEXT NOT NULL, themeId TEXT NOT NULL, themeFg TEXT NOT NULL, themeBg "
                     "TEXT NOT NULL, PRIMARY KEY(id));"
                     "CREATE TABLE SharedPrefs (id INTEGER NOT NULL, name TEXT NOT NULL UNIQUE, value "
                     "BLOB, isBoolean INTEGER, PRIMARY KEY(id));",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    // The table requires a value in each of these columns, so the ones the tests do not look at
    // get constants. The path is unique, so two rows with the same path would fail at the step
    // below.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "INSERT INTO Profiles (path, name, avatar, themeId, themeFg, themeBg) "
                                 "VALUES (?, ?, 'book', 'default', '#000000', '#ffffff')",
                                 -1, &insert, nullptr),
              SQLITE_OK);
    for (const Row& row : rows) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on how long
        // the string lives.
        sqlite3_bind_text(insert, 1, row.path.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, row.name.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        // A statement has to be reset before new values can be bound to it for the next row.
        sqlite3_reset(insert);
    }
    // Has to come before the close, because sqlite3_close refuses while a statement is still open
    // and the file would stay in use.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// Returns a reference into the vector, so the caller must keep the scan alive. An unknown id
// throws, which fails the test with the id in its message.
const Entry& byId(const std::vector<Entry>& entries, const std::string& id) {
    for (const Entry& entry : entries)
        if (entry.id == id) return entry;
    throw std::runtime_error("no entry " + id);
}

// Keeps the order of the entries, since the tests compare order as well as content.
std::vector<std::string> ids(const std::vector<Entry>& entries) {
    std::vector<std::string> result;
    for (const Entry& entry : entries) result.push_back(entry.id);
    return result;
}

class ProfileGroupsTest : public ::testing::Test {
protected:
    ProfileGroupsTest() {
        // Runs after the members are built, so discovery already exists when this entry appears;
        // the tests rely on entries being looked up at scan time.
        fixture.addSystemEntry("firefox-esr.desktop", desktopEntry("Firefox ESR", kWebTypes));
    }

    // The Firefox folder of firefox-esr on a fresh home, and a profile folder inside it.
    std::string firefox(const std::string& relative = {}) const {
        return fixture.home() + "/.config/mozilla/firefox" + (relative.empty() ? "" : "/" + relative);
    }
    void makeFolder(const std::string& relative) { std::filesystem::create_directories(firefox(relative)); }

    // The order of these members matters: discovery is built from the registry and from the
    // fixture's home.
    DesktopFixture fixture;
    LinuxAppRegistry registry;
    BrowserDiscovery discovery{registry, fixture.home(), ""};
};

TEST_F(ProfileGroupsTest, GroupProfilesBecomeEntriesOpenedByFolder) {
    // StoreID=named01 selects the file named01.sqlite in Profile Groups.
    fixture.addHomeFile(".config/mozilla/firefox/profiles.ini",
                        "[Profile0]\nName=default-esr\nIsRelative=1\nPath=Profiles/a.default-esr\nDefault=1\n"
                        "StoreID=named01\n\n[General]\nStartWithLastProfile=1\nVersion=2\n");
    makeFolder("Profiles/a.default-esr");
    makeFolder("Profiles/b.Work");
    makeFolder("Profiles/c.Quotes");
    makeFolder("Profiles/d.Kafe");
    // The folder exists, so the name clash is the one reason left for dropping that row.
    makeFolder("Profiles/e.Clash");
    // Six rows add three entries. The original profile shares its path with the one in
    // profiles.ini, Gone has no folder and default-esr is a name already taken, which leaves Work,
    // the quoted name and Kaffee.
    writeStore(firefox("Profile Groups/named01.sqlite"),
               {// The group's original profile, listed by profiles.ini as well: one entry, opened by name.
                {"Original profile", "Profiles/a.default-esr"},
                {"Work", "Profiles/b.Work"},
                {"Say \"hi\" it's 'me'", "Profiles/c.Quotes"},
                {"Kaffee ☕ Ü", firefox("Profiles/d.Kafe")},
                {"Gone", "Profiles/z.removed"},
                // A name profiles.ini already lists keeps what it opens.
                {"default-esr", "Profiles/e.Clash"}});
    // A store profiles.ini does not name is not read while another one is named.
    makeFolder("Profiles/f.Other");
    writeStore(firefox("Profile Groups/other02.sqlite"), {{"Other", "Profiles/f.Other"}});

    const BrowserScan scan = discovery.scan();
    // Group profiles follow those of profiles.ini and keep the order of the rows, with the private
    // window last.
    EXPECT_THAT(ids(scan.entries),
                ElementsAre("firefox-esr#default-esr", "firefox-esr#Work", "firefox-esr#Say \"hi\" it's 'me'",
                            "firefox-esr#Kaffee ☕ Ü", "firefox-esr#private"));
    EXPECT_EQ(byId(scan.entries, "firefox-esr#default-esr").launchMode,
              LaunchMode::firefoxProfile("default-esr"));
    const Entry& work = byId(scan.entries, "firefox-esr#Work");
    // The relative path from the store is joined to the Firefox folder, while the absolute one of
    // Kaffee below is used as it stands.
    EXPECT_EQ(work.launchMode, LaunchMode::firefoxProfileFolder(firefox("Profiles/b.Work")));
    EXPECT_EQ(work.profileName, "Work");
    EXPECT_EQ(work.style.label, "Work");
    EXPECT_TRUE(work.isVisible);
    EXPECT_EQ(byId(scan.entries, "firefox-esr#Kaffee ☕ Ü").launchMode,
              LaunchMode::firefoxProfileFolder(firefox("Profiles/d.Kafe")));
}

TEST_F(ProfileGroupsTest, EveryStoreIsReadWhenNoneIsNamed) {
    fixture.addHomeFile(".config/mozilla/firefox/profiles.ini",
                        "[Profile0]\nName=default-esr\nPath=Profiles/a.default-esr\nDefault=1\n");
    makeFolder("Profiles/a.default-esr");
    makeFolder("Profiles/b");
    makeFolder("Profiles/c");
    // Written in reverse on purpose: First comes out ahead of Second, so stores are taken by file
    // name and not by creation order.
    writeStore(firefox("Profile Groups/bbb.sqlite"), {{"Second", "Profiles/c"}});
    writeStore(firefox("Profile Groups/aaa.sqlite"), {{"First", "Profiles/b"}});
    EXPECT_THAT(ids(discovery.scan().entries), ElementsAre("firefox-esr#default-esr", "firefox-esr#First",
                                                           "firefox-esr#Second", "firefox-esr#private"));
}

TEST_F(ProfileGroupsTest, BrokenStoresAreLoggedOnceAndSkipped) {
    // The profiles Two and Three are listed although their folders are never created, whereas a
    // row from a store needs its folder, hence g below. Profile3 has neither name nor path and
    // yields no entry; it is there for its StoreID, which tries to leave the folder.
    fixture.addHomeFile(".config/mozilla/firefox/profiles.ini",
                        "[Profile0]\nName=default-esr\nPath=Profiles/a\nDefault=1\nStoreID=junk\n"
                        "[Profile1]\nName=Two\nPath=Profiles/b\nStoreID=notable\n"
                        "[Profile2]\nName=Three\nPath=Profiles/c\nStoreID=good\n[Profile3]\nStoreID=../../escape\n");
    makeFolder("Profiles/g");
    fixture.addHomeFile(".config/mozilla/firefox/Profile Groups/junk.sqlite", "not a database at all");
    // A database without the Profiles table.
    {
        // Opening creates the file, but the folder has to be there already; writing junk.sqlite
        // above made it.
        const std::string path = firefox("Profile Groups/notable.sqlite");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE Other (x INTEGER);", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    writeStore(firefox("Profile Groups/good.sqlite"), {{"Group", "Profiles/g"}});

    std::vector<std::string> warnings;
    // Qt's handler is a plain function pointer, so the lambda cannot capture the local vector and
    // reaches it through this static pointer.
    static std::vector<std::string>* sink = nullptr;
    sink = &warnings;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtWarningMsg && message.contains("profile group store"))
                sink->push_back(message.toStdString());
        });
    const std::vector<std::string> first = ids(discovery.scan().entries);
    // Both scans use the same discovery object. Two broken stores warned about in both scans would
    // give four lines, and the test expects two.
    const std::vector<std::string> second = ids(discovery.scan().entries);
    // Must happen before warnings goes out of scope, as the handler writes to it through sink.
    qInstallMessageHandler(previous);

    EXPECT_THAT(first, ElementsAre("firefox-esr#default-esr", "firefox-esr#Two", "firefox-esr#Three",
                                   "firefox-esr#Group", "firefox-esr#private"));
    EXPECT_EQ(second, first);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("junk.sqlite"));
    EXPECT_THAT(warnings[1], ::testing::HasSubstr("notable.sqlite"));
    // Nothing was created where a store was looked for, and no journal was left beside Firefox's files.
    EXPECT_FALSE(std::filesystem::exists(firefox("Profile Groups/escape.sqlite")));
    EXPECT_FALSE(std::filesystem::exists(firefox("Profile Groups/good.sqlite-journal")));
}

TEST_F(ProfileGroupsTest, StoreLockedByFirefoxIsReadOrSkippedWithoutBlocking) {
    const std::string path = firefox("Profile Groups/held.sqlite");
    makeFolder("Profiles/h");
    writeStore(path, {{"Held", "Profiles/h"}});
    // Firefox in the middle of a write: an exclusive lock held by another connection.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    // The store uses SQLite's default rollback journal, where an exclusive lock keeps readers out
    // as well, so this read has to give up and report an error.
    const GroupStoreRead locked = readGroupStore(path);
    EXPECT_FALSE(locked.ok);
    EXPECT_FALSE(locked.error.empty());
    // Ends the lock but leaves the connection open for the idle read that follows.
    sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
    // Held open but idle, as a running Firefox keeps it: readable.
    const GroupStoreRead idle = readGroupStore(path);
    // Closed before the assertion below, which would leave the test and the connection open if it
    // failed.
    sqlite3_close(holder);
    ASSERT_TRUE(idle.ok) << idle.error;
    EXPECT_EQ(idle.profiles, (std::vector<FirefoxGroupProfile>{{"Held", "Profiles/h"}}));

    // A plain SQLite open would create the missing file, so the read must both fail and leave
    // nothing behind.
    EXPECT_FALSE(readGroupStore(firefox("Profile Groups/absent.sqlite")).ok);
    EXPECT_FALSE(std::filesystem::exists(firefox("Profile Groups/absent.sqlite")));
}

} // namespace
} // namespace fw
