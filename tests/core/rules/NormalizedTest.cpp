/*
 * Checks how Rule::normalized cleans up a typed pattern for each rule kind. Domain and exact rules
 * reduce it to a host, while contains and regex rules only lose the surrounding space. Each row is
 * therefore run through all four kinds against two expected strings.
 */
#include "core/model/AppConfig.h"
#include "core/rules/RowName.h"

#include <gtest/gtest.h>
#include <string>

namespace fw {
namespace {

struct NormalizeCase {
    const char* name;
    // Surrounding space includes Unicode spaces and line separators, not just ASCII; space inside
    // the text is kept.
    std::string typed;
    std::string asHost; // domain and exact
    // Letter case and the whole address survive here, because the pattern is text to search for
    // and not a host name.
    std::string asText; // contains and regex
};

void PrintTo(const NormalizeCase& c, std::ostream* out) { *out << c.name; }

class Normalized : public testing::TestWithParam<NormalizeCase> {};

// Domain must agree with exact, and contains with regex; a kind that needs different treatment
// would need its own column.
TEST_P(Normalized, ByKind) {
    const NormalizeCase& c = GetParam();
    EXPECT_EQ(Rule::normalized(c.typed, RuleKind::domain), c.asHost);
    EXPECT_EQ(Rule::normalized(c.typed, RuleKind::exact), c.asHost);
    EXPECT_EQ(Rule::normalized(c.typed, RuleKind::contains), c.asText);
    EXPECT_EQ(Rule::normalized(c.typed, RuleKind::regex), c.asText);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Normalized, testing::Values(
    NormalizeCase{"PlainHost", "Example.ORG", "example.org", "Example.ORG"},
    NormalizeCase{"SurroundingSpace", "  example.org \t\n", "example.org", "example.org"},
    NormalizeCase{"UnicodeSpaceAndLineBreaks", "\u3000\u00A0example.org\u2028\u0085", "example.org", "example.org"},
    NormalizeCase{"FullAddress", " https://WWW.Example.org:8443/Path?q=A#f ", "www.example.org",
                  "https://WWW.Example.org:8443/Path?q=A#f"},
    NormalizeCase{"AddressWithUser", "https://me@Example.org/", "example.org", "https://me@Example.org/"},
    NormalizeCase{"HostAndPath", "Example.org/Some/Path", "example.org", "Example.org/Some/Path"},
    NormalizeCase{"LeadingSlash", "/path/only", "", "/path/only"},
    NormalizeCase{"PortKept", "example.org:8080/x", "example.org:8080", "example.org:8080/x"},
    NormalizeCase{"UserInfoKeptWithoutScheme", "me@Example.org", "me@example.org", "me@Example.org"},
    NormalizeCase{"TrailingDotKept", "example.org.", "example.org.", "example.org."},
    NormalizeCase{"AddressWithPipe", "https://Grafana.example.org/d/x?var-host=a|b", "grafana.example.org",
                  "https://Grafana.example.org/d/x?var-host=a|b"},
    NormalizeCase{"AddressWithBracesAndSpace", " https://example.org/search?q={x y} ", "example.org",
                  "https://example.org/search?q={x y}"},
    NormalizeCase{"UnparsableAddressCutAtSlash", "https://exa mple.org/x", "https:", "https://exa mple.org/x"},
    NormalizeCase{"AddressWithoutHost", "file:///tmp/a", "file:", "file:///tmp/a"},
    NormalizeCase{"UnicodeHost", "https://B\u00DCCHER.de/x", "b\u00FCcher.de", "https://B\u00DCCHER.de/x"},
    NormalizeCase{"OnlySpace", " \n ", "", ""},
    NormalizeCase{"InnerSpaceKept", " a b ", "a b", "a b"}
), RowName());
// clang-format on

} // namespace
} // namespace fw
