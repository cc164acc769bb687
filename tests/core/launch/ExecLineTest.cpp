/*
 * Checks that parseExecLine splits a desktop entry's Exec line into an argument list without its
 * field codes, and that joinShellWords turns such a list back into readable shell text. The parser
 * is driven by a table of named cases.
 */
#include "core/launch/ExecLine.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

using Argv = std::vector<std::string>;

// An empty argv means the line must be refused, which differs from a list holding empty arguments.
struct ExecCase {
    std::string name;
    std::string exec;
    std::optional<Argv> argv;
};

// A field code standing alone disappears with its word, while one inside a word leaves the rest:
// "--url=%u" becomes "--url=". "%%" yields one percent sign, so "--rate=50%%" becomes
// "--rate=50%". Bare "@@u" and "@@" markers are dropped, but a quoted one stays an argument.
// Unclosed quotes, an empty program, or nothing left after dropping codes gives no list.
std::vector<ExecCase> execCases() {
    return {
        {"ProgramAndFieldCode", "chromium %U", Argv{"chromium"}},
        {"KeepsOtherArguments", "/usr/bin/firefox-esr --name firefox %u",
         Argv{"/usr/bin/firefox-esr", "--name", "firefox"}},
        {"Flatpak",
         "/usr/bin/flatpak run --branch=stable --arch=x86_64 --command=chromium --file-forwarding "
         "org.chromium.Chromium @@u %U @@",
         Argv{"/usr/bin/flatpak", "run", "--branch=stable", "--arch=x86_64", "--command=chromium",
              "--file-forwarding", "org.chromium.Chromium"}},
        {"SnapWrapper",
         "env BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/applications/firefox_firefox.desktop "
         "/snap/bin/firefox %u",
         Argv{"env", "BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/applications/firefox_firefox.desktop",
              "/snap/bin/firefox"}},
        {"QuotedProgramWithSpace", "\"/opt/My Browser/browser\" --x %U",
         Argv{"/opt/My Browser/browser", "--x"}},
        {"EscapesInsideQuotes", R"(sh -c "echo \"\$HOME\" \`x\` \\ \n")",
         Argv{"sh", "-c", R"(echo "$HOME" `x` \ \n)"}},
        {"PercentPercent", "prog --rate=50%% %i %c %k", Argv{"prog", "--rate=50%"}},
        {"CodeInsideWordIsDropped", "prog --url=%u", Argv{"prog", "--url="}},
        {"EmptyQuotedArgumentKept", "prog \"\" x", Argv{"prog", "", "x"}},
        {"SingleQuotes", "prog 'a \"b\" c'", Argv{"prog", "a \"b\" c"}},
        {"ExtraSpaces", "  prog   a  ", Argv{"prog", "a"}},
        {"QuotedMarkerIsAnArgument", "prog \"@@u\"", Argv{"prog", "@@u"}},
        {"Empty", "", std::nullopt},
        {"OnlyFieldCodes", "%U", std::nullopt},
        {"OpenDoubleQuote", "prog \"abc", std::nullopt},
        {"OpenSingleQuote", "prog 'abc", std::nullopt},
        {"EmptyProgram", "\"\" x", std::nullopt},
    };
}

void PrintTo(const ExecCase& c, std::ostream* os) { *os << c.name; }

class ExecTable : public testing::TestWithParam<ExecCase> {};

TEST_P(ExecTable, Splits) { EXPECT_EQ(parseExecLine(GetParam().exec), GetParam().argv); }

INSTANTIATE_TEST_SUITE_P(Exec, ExecTable, testing::ValuesIn(execCases()),
                         [](const testing::TestParamInfo<ExecCase>& row) { return row.param.name; });

// Words with a space or semicolon get single quotes, since a shell would split them or end the
// command there. Dashes, dots and equals signs need none.
TEST(ExecLine, JoinQuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(joinShellWords({"flatpak", "run", "--command=chromium", "org.chromium.Chromium"}),
              "flatpak run --command=chromium org.chromium.Chromium");
    EXPECT_EQ(joinShellWords({"/opt/My Browser/browser", "a;b"}), "'/opt/My Browser/browser' 'a;b'");
}

} // namespace
} // namespace fw
