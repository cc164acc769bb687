/*
 * Checks, row by row, how a command line is sorted into a kind of request and the URIs to hand
 * over, without any bus or process. Arguments that are not plainly links, files or known flags end
 * as runProgram, which leaves them to the full program.
 */
#include "app/handoff/HandoffRequest.h"

#include <gtest/gtest.h>

namespace fw::handoff {
namespace {

using Kind = HandoffRequest::Kind;

// The expected URIs are empty for every kind but open, even when some of the arguments were links.
struct Case {
    const char* name;
    std::vector<std::string> args;
    Kind kind;
    std::vector<std::string> uris;
};

class ClassifyTest : public ::testing::TestWithParam<Case> {};

TEST_P(ClassifyTest, Classifies) {
    const Case& c = GetParam();
    const HandoffRequest request = classify(c.args, "/home/u");
    EXPECT_EQ(request.kind, c.kind);
    EXPECT_EQ(request.uris, c.uris);
}

// The existingFile row needs /etc/hostname on the machine that runs the tests. Row names become
// test names, so they must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Args, ClassifyTest,
    ::testing::Values(
        Case{"nothing", {}, Kind::activate, {}}, Case{"settings", {"--settings"}, Kind::settings, {}},
        Case{"testLink", {"--test-link"}, Kind::testLink, {}},
        Case{"links",
             {"https://a.example/x y", "FILE:///tmp/a"},
             Kind::open,
             {"https://a.example/x y", "FILE:///tmp/a"}},
        // The full program refuses what it does not open.
        Case{"otherScheme", {"https://a.example", "mailto:me@example.org"}, Kind::runProgram, {}},
        Case{"existingFile", {"/etc/hostname"}, Kind::open, {"file:///etc/hostname"}},
        // A bare word may be a command as well as a file of that name.
        Case{"bareWord", {"hostname"}, Kind::runProgram, {}},
        Case{"command", {"explain", "https://a.example"}, Kind::runProgram, {}},
        Case{"optionWithLink", {"--at-login"}, Kind::runProgram, {}},
        Case{"helpFlag", {"--help"}, Kind::runProgram, {}},
        Case{"missingPath", {"no-such-file.html"}, Kind::runProgram, {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(HasUriScheme, FollowsTheSchemeGrammar) {
    EXPECT_TRUE(hasUriScheme("https://x"));
    EXPECT_TRUE(hasUriScheme("web+app:x"));
    // A scheme starts with a letter; in the next case a slash comes before the colon, and in the
    // last there is no colon.
    EXPECT_FALSE(hasUriScheme("1http://x"));
    EXPECT_FALSE(hasUriScheme("/tmp/a:b"));
    EXPECT_FALSE(hasUriScheme("explain"));
}

} // namespace
} // namespace fw::handoff
