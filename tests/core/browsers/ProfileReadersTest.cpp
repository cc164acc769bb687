/*
 * Checks the readers that turn browser profile files into lists of profiles, and the text helpers
 * for splitting, trimming and sorting. One reader takes Chromium's JSON, others take Firefox's
 * profiles.ini, and a probe guesses Chromium folders when it can only ask whether a path exists.
 * The readers work on text already loaded, and the existence check is passed in as a function, so
 * no test touches the disk. For Firefox, the profiles from the file are read first and then
 * extended with those from a profile group.
 */
#include "core/browsers/ProfileReaders.h"

#include "core/browsers/TextLines.h"

#include <gtest/gtest.h>
#include <set>

namespace fw {
namespace {

namespace BC = BrowserCatalog;
using CP = std::vector<ChromiumProfile>;
using FP = std::vector<FirefoxProfile>;

TEST(ChromiumProfiles, ReadsNamesAndOrdersFoldersLikeAFileManager) {
    const std::string localState = R"({"profile": {"info_cache": {
        "Profile 10": {"name": "Ten"},
        "profile 9": {"name": "Nine"},
        "Default": {"name": "Person 1", "avatar_icon": "x"},
        "Profile 2": {"name": "Zw\u00f6lf \u003Cb\u003E"},
        "Profile 3": {"gaia_name": "No name"},
        "Profile 4": {"name": 4},
        "Profile 5": "not an object"
    }}, "other": 1})";
    // Digits are compared as numbers and case is ignored, so "profile 9" stands between Profile 5
    // and Profile 10. A missing name, a name that is not a string, or an entry that is not an
    // object falls back to the folder name instead of losing the profile.
    EXPECT_EQ(BC::chromiumProfiles(localState), (CP{{"Default", "Person 1"},
                                                    {"Profile 2", "Zw\u00f6lf <b>"},
                                                    {"Profile 3", "Profile 3"},
                                                    {"Profile 4", "Profile 4"},
                                                    {"Profile 5", "Profile 5"},
                                                    {"profile 9", "Nine"},
                                                    {"Profile 10", "Ten"}}));
}

TEST(ChromiumProfiles, UnusableInputGivesNothing) {
    const char* inputs[] = {
        "",
        "not json",
        "[]",
        R"({"profile": {"info_cache": {}}})",
        R"({"browser": {}})",
        R"({"profile": []})",
        R"({"profile": {"info_cache": []}})",
        R"({"profile": {"info_cache": {"Default": {"name": "A"}}})", // truncated
        "{\"profile\": {\"info_cache\": {\"Def\xff\": {}}}}",        // not UTF-8
    };
    // Damaged input yields an empty list and never a partial one: the truncated text holds a
    // complete Default entry, which is still not reported.
    for (const char* input : inputs) EXPECT_EQ(BC::chromiumProfiles(input), CP{}) << input;
}

// The two hints disagree on purpose. The install section points to the folder of Work, while
// default-release carries Default=1.
constexpr const char* twoProfilesWithInstall = "[Install4F96D1932A9F858E]\n"
                                               "Default=Profiles/work.abc\n"
                                               "Locked=1\n"
                                               "\n"
                                               "[Profile0]\n"
                                               "Name=default-release\n"
                                               "Default=1\n"
                                               "Path=Profiles/release.xyz\n"
                                               "\n"
                                               "[Profile1]\n"
                                               "Name=Work\n"
                                               "Path=Profiles/work.abc\n"
                                               "\n"
                                               "[General]\n"
                                               "StartWithLastProfile=1\n";

TEST(FirefoxProfiles, InstallSectionDecidesTheDefault) {
    // The install section wins, and the default profile moves ahead of the one listed before it.
    EXPECT_EQ(BC::firefoxProfiles(twoProfilesWithInstall), (FP{{"Work", true}, {"default-release", false}}));
}

TEST(FirefoxProfiles, WithoutInstallSectionsDefaultMustBeExactlyOne) {
    // A value of " 1" with a leading space does not count as 1, so B is no default. A profile
    // without a name is dropped. ProfileX is accepted, because no number is needed after the word,
    // but the lower-case section is not.
    const std::string ini = "Name=before any section\n"
                            "[Profile0]\nName=A\nDefault=0\n"
                            "[Profile1]\nName=B\nDefault= 1\n"
                            "[Profile2]\nName=C\nDefault=1\n"
                            "[Profile3]\nPath=no-name\nDefault=1\n"
                            "[ProfileX]\nName=D\nDefault=1\n"
                            "[profile5]\nName=lower-case section\n";
    // Several defaults can exist at once. They come first in file order, C then D, followed by the
    // others in file order.
    EXPECT_EQ(BC::firefoxProfiles(ini), (FP{{"C", true}, {"D", true}, {"A", false}, {"B", false}}));
}

TEST(FirefoxProfiles, LineBreaksAndWhiteSpace) {
    const std::string lf = "[Profile0]\nName=One\n[Profile1]\nName=Two\nDefault=1\n";
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(BC::firefoxProfiles(crlf), BC::firefoxProfiles(lf));
    EXPECT_EQ(BC::firefoxProfiles(lf), (FP{{"Two", true}, {"One", false}}));

    // Every Unicode line break splits; horizontal space (including no-break space) is trimmed,
    // but the text around "=" is kept as written.
    const std::string odd = "\u00A0 [Profile0]\t\u2028Name=Eins\u0085[Profile1]\rName = Zwei \u2029"
                            "[Profile2]\vName=Drei\f[Profile3]\r\n\r\nName=Vier\u3000";
    // Zwei is missing because its key is "Name " with a space, which is not "Name", and a profile
    // without a name is dropped.
    EXPECT_EQ(BC::firefoxProfiles(odd), (FP{{"Eins", false}, {"Drei", false}, {"Vier", false}}));
    EXPECT_EQ(BC::firefoxProfiles("[Profile1]\nName = Zwei \n[Profile2]\nName  =x\n"), FP{});
    // The space after the equals sign belongs to the value, so the name keeps it.
    EXPECT_EQ(BC::firefoxProfiles("[Profile1]\nName= Zwei\n"), (FP{{" Zwei", false}}));
}

TEST(FirefoxProfiles, RepeatedSectionsAndKeys) {
    // A repeated section name opens a second section; a repeated key replaces the earlier value.
    const std::string ini =
        "[Profile0]\nName=First\nName=Renamed\n[Profile0]\nName=Second\n[]\nName=x\n[\n]\n";
    // The name below the empty brackets belongs to that section, so it does not replace Second.
    EXPECT_EQ(BC::firefoxProfiles(ini), (FP{{"Renamed", false}, {"Second", false}}));
    EXPECT_EQ(BC::firefoxProfiles(""), FP{});
    EXPECT_EQ(BC::firefoxProfiles("garbage\n\xff\xfe[Profile"), FP{});
}

TEST(FirefoxProfileGroups, StoreIDsArePlainFileNamesInFileOrder) {
    const std::string ini = "[Profile1]\nName=B\nStoreID=b2\n[Profile0]\nName=A\nStoreID=a1\n"
                            "[Profile2]\nStoreID=b2\n[Profile3]\nStoreID=../../x\n[Profile4]\nStoreID=..\n"
                            "[Profile5]\nStoreID=\n[Profile6]\nStoreID=a/b\n[General]\nStoreID=g3\n";
    // The order is that of the file and not of the profile numbers, and b2 is listed once although
    // two sections have it. Values that are empty, contain a slash or are ".." are refused, so an
    // ID cannot lead out of its folder when used as a file name. A section other than a profile
    // may supply an ID too.
    EXPECT_EQ(BC::firefoxStoreIDs(ini), (std::vector<std::string>{"b2", "a1", "g3"}));
    EXPECT_EQ(BC::firefoxStoreIDs("[Profile0]\nName=x\n"), std::vector<std::string>{});
}

TEST(FirefoxProfileGroups, ListedNamesAndFoldersWinAndGoneFoldersAreDropped) {
    const std::string ini = "[Profile0]\nName=default\nIsRelative=1\nPath=Profiles/a.default\n"
                            "[Profile1]\nName=Elsewhere\nIsRelative=0\nPath=/data/ff/x\n";
    // IsRelative=1 joins the path to the given root, and 0 takes it as it stands.
    const std::vector<std::string> listedFolders = BC::firefoxProfileFolders(ini, "/f");
    EXPECT_EQ(listedFolders, (std::vector<std::string>{"/f/Profiles/a.default", "/data/ff/x"}));

    // Profiles/d exists, so the two rows that use it can be dropped only for their names.
    // Profiles/z is left out on purpose to stand for a removed folder.
    const std::set<std::string> present{"/f/Profiles/a.default", "/f/Profiles/b", "/f/Profiles/c",
                                        "/f/Profiles/d",         "/abs/e",        "/data/ff/x"};
    const std::vector<FirefoxGroupProfile> rows{
        {"Original", "Profiles/a.default/"}, // profiles.ini lists its folder: once, by name
        {"Elsewhere", "Profiles/b"},         // profiles.ini lists the name: kept as it is
        {"Work", "Profiles/./c"},
        {"Work", "Profiles/d"}, // a second row with one name: the first wins
        {"", "Profiles/d"},     // no name to show
        {"Gone", "Profiles/z"}, // folder removed
        {"Absolute \"q\"", "/abs/e"},
        {"Moved", "/data/ff/x"}};
    const auto all = BC::withGroupProfiles(BC::firefoxProfiles(ini), listedFolders, rows, "/f",
                                           [&](const std::string& path) { return present.contains(path); });
    // Profiles from the file come first and have no folder set. The added ones carry a full path
    // with "./" resolved, and an absolute path is not joined to the root. Moved is dropped because
    // its folder already belongs to Elsewhere.
    EXPECT_EQ(all, (FP{{"default", false},
                       {"Elsewhere", false},
                       {"Work", false, "/f/Profiles/c"},
                       {"Absolute \"q\"", false, "/abs/e"}}));
}

TEST(DetectedChromiumProfiles, ProbesDefaultAndFiftyNumberedFolders) {
    std::vector<std::string> asked;
    // Profile 0 and Profile 51 lie just outside the probed range. Profile 3 exists only as a
    // folder without a Preferences file, which is not enough.
    const std::set<std::string> present{"Default/Preferences",    "Profile 0/Preferences",
                                        "Profile 2/Preferences",  "Profile 50/Preferences",
                                        "Profile 51/Preferences", "Profile 3"};
    const auto found = BC::detectedChromiumProfiles([&](const std::string& path) {
        asked.push_back(path);
        return present.contains(path);
    });
    EXPECT_EQ(found, (CP{{"Default", "Default"}, {"Profile 2", "Profile 2"}, {"Profile 50", "Profile 50"}}));
    // Default and the numbers 1 to 50 make 51 questions. A gap in the numbering does not end the
    // search, since Profile 50 is found after many misses.
    ASSERT_EQ(asked.size(), 51u);
    EXPECT_EQ(asked.front(), "Default/Preferences");
    EXPECT_EQ(asked[1], "Profile 1/Preferences");
    EXPECT_EQ(asked.back(), "Profile 50/Preferences");
}

TEST(TextLines, SplitTrimRepairAndOrder) {
    using L = std::vector<std::string_view>;
    // A carriage return with a line feed counts as one break, and empty lines are dropped. The
    // parts are views into the input, so the input must outlive them.
    EXPECT_EQ(splitLines("a\r\n\nb\rc\n"), (L{"a", "b", "c"}));
    EXPECT_EQ(splitLines(""), L{});
    // This byte can begin a two-byte line break. At the very end of the text it has to be kept as
    // it is, without looking past the end.
    EXPECT_EQ(splitLines("\xC2"), L{"\xC2"});
    EXPECT_EQ(trimHorizontal("\t \u2009x y\u00A0 "), "x y");
    EXPECT_EQ(trimHorizontal(" \xff "), "\xff");
    EXPECT_EQ(trimHorizontal("   "), "");
    // Each broken byte here gets its own replacement character, so two of them give two.
    EXPECT_EQ(repairedUtf8("ok\xff\xc3"), "ok\uFFFD\uFFFD");
    EXPECT_EQ(repairedUtf8("\u00e9t\u00e9"), "\u00e9t\u00e9");
    EXPECT_TRUE(finderLess("Profile 2", "Profile 10"));
    EXPECT_TRUE(finderLess("apple", "Banana"));
    // Names that differ only in case are equal in both directions, as a sort needs from its
    // comparison.
    EXPECT_FALSE(finderLess("Profile 2", "profile 2"));
    EXPECT_FALSE(finderLess("profile 2", "Profile 2"));
}

} // namespace
} // namespace fw
