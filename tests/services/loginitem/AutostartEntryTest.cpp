#include "services/loginitem/AutostartEntry.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

struct EntryCase {
    const char* name;
    QByteArray installed;
    QByteArray expected;
};

class AutostartEntryText : public testing::TestWithParam<EntryCase> {};

TEST_P(AutostartEntryText, rewritesOnlyOwnKeys) {
    EXPECT_EQ(autostartEntry(GetParam().installed, "/usr/bin/forkwright").toStdString(),
              GetParam().expected.toStdString());
}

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
    EXPECT_FALSE(launchedAtLogin({"--at-login"}));
}

struct LocationCase {
    const char* name;
    const char* program;
    bool flatpak;
    bool installed;
};

class InstalledLocation : public testing::TestWithParam<LocationCase> {};

TEST_P(InstalledLocation, countsSystemAndUserPrefixes) {
    EXPECT_EQ(isInstalledLocation(GetParam().program, "/home/me", GetParam().flatpak), GetParam().installed);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, InstalledLocation,
    testing::Values(LocationCase{"usrBin", "/usr/bin/forkwright", false, true},
                    LocationCase{"usrLocal", "/usr/local/bin/forkwright", false, true},
                    LocationCase{"opt", "/opt/forkwright/forkwright", false, true},
                    LocationCase{"userLocal", "/home/me/.local/bin/forkwright", false, true},
                    LocationCase{"flatpak", "/app/bin/forkwright", true, true},
                    LocationCase{"buildFolder", "/home/me/src/forkwright/build/src/app/forkwright", false,
                                 false},
                    LocationCase{"downloads", "/home/me/Downloads/forkwright", false, false},
                    LocationCase{"lookalikePrefix", "/usrx/bin/forkwright", false, false},
                    LocationCase{"otherUsersLocal", "/home/you/.local/bin/forkwright", false, false}),
    [](const testing::TestParamInfo<LocationCase>& row) { return row.param.name; });

} // namespace
} // namespace fw
