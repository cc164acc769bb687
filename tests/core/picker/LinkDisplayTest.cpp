/*
 * Checks how LinkDisplay::of cuts a link into prefix, host and rest, and that text() joins the
 * pieces again. The table pins down which characters land in which piece, since the host is the
 * part that gets emphasised.
 */
#include "core/picker/LinkDisplay.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

struct DisplayCase {
    const char* name;
    const char* url;
    LinkDisplay expected;
};

class LinkDisplayTest : public testing::TestWithParam<DisplayCase> {};

// Compares all three pieces at once, so text that moves from one piece to its neighbour fails even
// though the joined link would be the same.
TEST_P(LinkDisplayTest, SplitsAroundTheHost) {
    const LinkDisplay display = LinkDisplay::of(GetParam().url);
    EXPECT_EQ(display, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkDisplayTest,
    testing::Values(
        DisplayCase{"httpsDropsScheme", "https://example.org/a?b=1", {"", "example.org", "/a?b=1"}},
        DisplayCase{"httpKeepsScheme", "http://example.org/a?b=1", {"http://", "example.org", "/a?b=1"}},
        DisplayCase{"portStaysInRest", "http://example.org:8080/", {"http://", "example.org", ":8080/"}},
        DisplayCase{"userBeforeHost", "https://me@example.org/x", {"me@", "example.org", "/x"}},
        DisplayCase{
            "userRepeatsHost", "https://example.org@example.org/x", {"example.org@", "example.org", "/x"}},
        DisplayCase{
            "lastAtEndsUser", "https://a@example.org@example.org/x", {"a@example.org@", "example.org", "/x"}},
        DisplayCase{"pipeInQuery", "https://example.org/d?h=a|b", {"", "example.org", "/d?h=a|b"}},
        DisplayCase{
            "spaceAndBraces", "http://example.org/a b?q={x}", {"http://", "example.org", "/a b?q={x}"}},
        DisplayCase{"unicodeHost", "https://b\u00FCcher.de/a|b", {"", "b\u00FCcher.de", "/a|b"}},
        DisplayCase{"hostOnly", "https://example.org", {"", "example.org", ""}},
        DisplayCase{"fragment", "https://example.org/#top", {"", "example.org", "/#top"}},
        DisplayCase{"noHost", "mailto:someone@example.org", {"", "mailto:someone@example.org", ""}},
        DisplayCase{"fileUsesPath", "file:///home/me/a%20b.html", {"", "/home/me/a b.html", ""}},
        DisplayCase{"unparsable", "not a link", {"", "not a link", ""}},
        DisplayCase{"upperCaseHttpsStays", "HTTPS://example.org/", {"HTTPS://", "example.org", "/"}}),
    [](const testing::TestParamInfo<DisplayCase>& row) { return std::string(row.param.name); });

TEST(LinkDisplay, PiecesGiveTheDisplayedLink) {
    EXPECT_EQ(LinkDisplay::of("https://a.example/p?q#f").text(), "a.example/p?q#f");
    EXPECT_EQ(LinkDisplay::of("http://a.example/p").text(), "http://a.example/p");
}

} // namespace
} // namespace fw
