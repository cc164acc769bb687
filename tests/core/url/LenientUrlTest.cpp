#include "core/url/LenientUrl.h"

#include <boost/url/parse.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace fw {
namespace {

struct HostCase {
    const char* name;
    std::string link;
    std::optional<std::string> host;
};

void PrintTo(const HostCase& c, std::ostream* out) { *out << c.name; }

class HostOf : public testing::TestWithParam<HostCase> {};

TEST_P(HostOf, AsABrowserReadsIt) {
    const HostCase& c = GetParam();
    EXPECT_EQ(url::hostOf(c.link), c.host) << c.link;
    // Whatever is read, the lenient form is text a strict parser accepts whenever a host came out.
    if (c.host) {
        EXPECT_TRUE(boost::urls::parse_uri_reference(url::lenientForm(c.link))) << url::lenientForm(c.link);
    }
}

// Shapes of links as chat programs, terminals, mail and dashboards pass them on.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Links, HostOf, testing::Values(
    HostCase{"Plain", "https://example.org/a?b=1#c", "example.org"},
    HostCase{"CaseKept", "https://Grafana.Example.org/", "Grafana.Example.org"},
    HostCase{"PipeInQuery", "https://grafana.example.org/d/x?var-host=a|b", "grafana.example.org"},
    HostCase{"BracesInQuery", "https://example.org/search?q={x}", "example.org"},
    HostCase{"CaretAndBacktick", "https://example.org/wiki/C^2`x`", "example.org"},
    HostCase{"SpacesInPath", "https://example.org/My Documents/a b.pdf", "example.org"},
    HostCase{"QuotesAndAngles", "https://example.org/q?\"a\"<b>", "example.org"},
    HostCase{"BracketsInQuery", "https://example.org/list?ids[]=1&ids[]=2", "example.org"},
    HostCase{"BracketsInPath", "https://example.org/a[1]/b", "example.org"},
    HostCase{"SecondHash", "https://example.org/page#one#two", "example.org"},
    HostCase{"BarePercent", "https://example.org/sale?off=50%", "example.org"},
    HostCase{"BadEscape", "https://example.org/a%zz%4", "example.org"},
    HostCase{"BackslashInPath", "https://example.org/a\\b", "example.org"},
    HostCase{"BackslashEndsHost", "https://evil.example\\@good.example/", "evil.example"},
    HostCase{"BackslashesBeforeHost", "https:\\\\example.org\\a", "example.org"},
    HostCase{"LastAtEndsUserInfo", "https://me@work@example.org/", "example.org"},
    HostCase{"OddUserInfo", "https://a|b:p{w}@example.org:8443/", "example.org"},
    HostCase{"Ipv6WithPipeAfter", "https://[2001:db8::1]:8080/x|y", "2001:db8::1"},
    HostCase{"UnicodeHostAndPath", "https://b\u00FCcher.de/s\u00FC\u00DF?q=a|b", "b\u00FCcher.de"},
    HostCase{"PercentEncodedHost", "https://ex%61mple.org/", "example.org"},
    HostCase{"TrailingLineBreak", "https://example.org/x\n", "example.org"},
    HostCase{"SurroundingSpace", "  https://example.org/x  ", "example.org"},
    HostCase{"TabInsideHost", "https://exam\tple.org/", "example.org"},
    HostCase{"ControlBytesInPath", std::string("https://example.org/a\x01\x7f") + '\0' + "b", "example.org"},
    HostCase{"HostOnly", "https://example.org", "example.org"},
    HostCase{"FileUrlHasEmptyHost", "file:///home/me/a b.html", ""},
    HostCase{"SchemeRelative", "//example.org/a|b", "example.org"},
    HostCase{"SpaceInHost", "https://exa mple.org/", std::nullopt},
    HostCase{"PipeInHost", "https://a|b.example.org/", std::nullopt},
    HostCase{"BadPort", "https://example.org:80a/", std::nullopt},
    HostCase{"BadEscapeInHost", "https://exa%zzmple.org/", std::nullopt},
    HostCase{"NoAuthority", "mailto:someone@example.org", std::nullopt},
    HostCase{"NotALink", "not a link | at all", std::nullopt},
    HostCase{"Empty", "", std::nullopt}
), [](const testing::TestParamInfo<HostCase>& row) { return std::string(row.param.name); });
// clang-format on

TEST(LenientForm, EncodesOnlyWhatIsNotAllowedAndKeepsValidEscapes) {
    EXPECT_EQ(url::lenientForm("https://example.org/a%20b?q=%7Bx%7D#f"),
              "https://example.org/a%20b?q=%7Bx%7D#f");
    EXPECT_EQ(url::lenientForm("https://example.org/a b?q={x}|y#f#g"),
              "https://example.org/a%20b?q=%7Bx%7D%7Cy#f%23g");
    EXPECT_EQ(url::lenientForm("https://example.org/50%?p=%4"), "https://example.org/50%25?p=%254");
    EXPECT_EQ(url::lenientForm("https://example.org\\a\\b"), "https://example.org/a/b");
    // Outside http-like schemes a backslash is an ordinary character.
    EXPECT_EQ(url::lenientForm("x-app://host\\a"), "x-app://host\\a");
}

} // namespace
} // namespace fw
