/*
 * Checks the text functions behind starting at login: building the autostart entry from an
 * installed desktop entry, deciding whether such an entry is switched on, recognising a start at
 * login from the arguments, and telling whether an entry runs a given program. The first two are
 * tables that need no files, with the output of one fed into the other as a row. The last needs
 * real files and a changed PATH, because it has to resolve names and links.
 */
#include "services/loginitem/AutostartEntry.h"

#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fw {
namespace {

struct EntryCase {
    const char* name;
    QByteArray installed;
    QByteArray expected;
};

class AutostartEntryText : public testing::TestWithParam<EntryCase> {};

// Compares the whole text, so the order of keys and the blank lines count too. The conversion to
// std::string makes failures readable.
TEST_P(AutostartEntryText, rewritesOnlyOwnKeys) {
    EXPECT_EQ(autostartEntry(GetParam().installed, "/usr/bin/forkwright").toStdString(),
              GetParam().expected.toStdString());
}

// In installedEntry the flag goes before `%U`, and the keys for D-Bus activation and hiding are
// removed, since either could keep the new Exec line from being used. The two added keys land at
// the end of the main group, after its blank line and before the next header, and the action's
// Exec stays as it was. An entry that already has the flag does not get it twice. The program path
// passed in is used only when the installed entry has no Exec of its own.
INSTANTIATE_TEST_SUITE_P(
    Entries, AutostartEntryText,
    testing::Values(
        EntryCase{
            "installedEntry",
            "[Desktop Entry]\nType=Application\nName=Forkwright\nName[de]=Forkwright\n"
            "Exec=forkwright %U\nDBusActivatable=true\nHidden=true\n"
            "MimeType=x-scheme-handler/http;\n\n[Desktop Action settings]\nExec=forkwright --settings\n",
            "[Desktop Entry]\nType=Application\nName=Forkwright\nName[de]=Forkwright\n"
            "Exec=forkwright --at-login %U\nMimeType=x-scheme-handler/http;\n\n"
            "Hidden=false\nX-GNOME-Autostart-enabled=true\n"
            "[Desktop Action settings]\nExec=forkwright --settings\n"},
        EntryCase{"quotedProgram", "[Desktop Entry]\nExec=\"/opt/My \\\"Apps\\\"/forkwright\" %U\n",
                  "[Desktop Entry]\nExec=\"/opt/My \\\"Apps\\\"/forkwright\" --at-login %U\n"
                  "Hidden=false\nX-GNOME-Autostart-enabled=true\n"},
        EntryCase{
            "alreadyAtLogin", "[Desktop Entry]\nExec=forkwright --at-login\n",
            "[Desktop Entry]\nExec=forkwright --at-login\nHidden=false\nX-GNOME-Autostart-enabled=true\n"},
        EntryCase{"noInstalledEntry", "",
                  "[Desktop Entry]\nType=Application\nName=Forkwright\nExec=/usr/bin/forkwright --at-login\n"
                  "Hidden=false\nX-GNOME-Autostart-enabled=true\n"},
        EntryCase{"entryWithoutExec", "[Desktop Entry]\nName=Forkwright\n",
                  "[Desktop Entry]\nName=Forkwright\nExec=/usr/bin/forkwright --at-login\n"
                  "Hidden=false\nX-GNOME-Autostart-enabled=true\n"}),
    [](const testing::TestParamInfo<EntryCase>& row) { return row.param.name; });

TEST(AutostartEntry, programPathWithSpacesIsQuoted) {
    // Without an installed entry the path goes into Exec directly; unquoted, its space would split
    // it into a program and an argument.
    const QByteArray entry = autostartEntry("", "/home/me/.local/bin/fork wright");
    EXPECT_TRUE(entry.contains("Exec=\"/home/me/.local/bin/fork wright\" --at-login\n")) << entry.data();
}

struct EnabledCase {
    const char* name;
    QByteArray entry;
    bool enabled;
};

class AutostartEnabled : public testing::TestWithParam<EnabledCase> {};

TEST_P(AutostartEnabled, readsTheMainGroup) {
    EXPECT_EQ(autostartEntryEnabled(GetParam().entry), GetParam().enabled);
}

// The first row feeds in what `autostartEntry` writes, so the writer and the reader have to agree.
// The others each lack one condition: the flag must be in the main group's Exec, and neither
// `Hidden=true` nor a false autostart key may be present. The same flag in an action's group does
// not count.
INSTANTIATE_TEST_SUITE_P(
    Entries, AutostartEnabled,
    testing::Values(
        EnabledCase{"written", autostartEntry("", "/usr/bin/forkwright"), true},
        EnabledCase{"missing", "", false},
        EnabledCase{"noAtLogin", "[Desktop Entry]\nExec=forkwright\n", false},
        EnabledCase{"hidden", "[Desktop Entry]\nExec=forkwright --at-login\nHidden=true\n", false},
        EnabledCase{"switchedOff",
                    "[Desktop Entry]\nExec=forkwright --at-login\nX-GNOME-Autostart-enabled=false\n", false},
        EnabledCase{"onlyInAction",
                    "[Desktop Entry]\nExec=forkwright\n[Desktop Action a]\nExec=forkwright --at-login\n",
                    false}),
    [](const testing::TestParamInfo<EnabledCase>& row) { return row.param.name; });

TEST(LaunchedAtLogin, looksPastTheProgramName) {
    EXPECT_TRUE(launchedAtLogin({"/usr/bin/forkwright", "--at-login"}));
    EXPECT_FALSE(launchedAtLogin({"/usr/bin/forkwright", "https://example.org"}));
    // The first argument is the program's name, so the flag is not recognised in that place.
    EXPECT_FALSE(launchedAtLogin({"--at-login"}));
}

// A program under an arbitrary prefix, reached through a link as installers often do.
TEST(EntryRunsProgram, matchesTheEntrysCommandWhereverItIsInstalled) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The space in the folder name means that the absolute path has to be quoted in an Exec line.
    const QString prefix = root.path() + "/srv/my apps";
    ASSERT_TRUE(QDir().mkpath(prefix + "/bin"));
    ASSERT_TRUE(QDir().mkpath(root.path() + "/path"));
    const QString program = prefix + "/bin/forkwright";
    {
        // The inner block closes the file before its permissions change. It stays empty because
        // nothing here runs it.
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A search along PATH accepts only executable files, so the bare name would not be found
    // without this bit.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::link(program, root.path() + "/path/forkwright"));
    const QString other = root.path() + "/path/other";
    // The same content under another path: a match has to rest on which file the command leads to,
    // not on what the file contains.
    ASSERT_TRUE(QFile::copy(program, other));
    QFile::setPermissions(other, QFile::ReadOwner | QFile::ExeOwner);
    test::ScopedEnv env;
    // PATH holds just the test's folder, so a Forkwright installed on the machine cannot affect
    // the rows with bare names.
    env.set("PATH", (root.path() + "/path").toStdString());

    // Inserts the command as given, so a row has to add its own quotes; the openQuote row depends
    // on that.
    const auto entry = [](const QString& exec) {
        return ("[Desktop Entry]\nType=Application\nName=Forkwright\nExec=" + exec + "\n").toUtf8();
    };
    const struct {
        const char* name;
        QByteArray entry;
        bool runs;
    } rows[] = {
        {"quotedAbsolutePath", entry("\"" + program + "\" %U"), true},
        {"bareNameOnPath", entry("forkwright %U"), true},
        {"linkOnPath", entry(root.path() + "/path/forkwright"), true},
        {"anotherProgram", entry(other + " %U"), false},
        {"bareNameNotOnPath", entry("forkwright-nightly %U"), false},
        {"noExec", "[Desktop Entry]\nType=Application\nName=Forkwright\n", false},
        {"execInAnotherGroup", "[Desktop Entry]\nName=F\n[Desktop Action x]\nExec=forkwright\n", false},
        {"openQuote", entry("\"" + program), false},
        {"noEntry", "", false},
    };
    // The link and the bare name both lead to `program` through the symbolic link and so match. An
    // entry with no usable command in its main group gives false.
    for (const auto& row : rows) EXPECT_EQ(entryRunsProgram(row.entry, program), row.runs) << row.name;
}

} // namespace
} // namespace fw
