/*
 * Feeds links through TrackingParameters::removed and compares the whole resulting string, so a
 * change to any untouched part of the link also fails. Each row of the table becomes its own named
 * test.
 */
#include "core/links/TrackingParameters.h"

#include <gtest/gtest.h>
#include <string>

namespace fw {
namespace {

struct StripRow {
    std::string name;
    std::string link;
    std::string expected;
};

// GoogleTest finds this overload through the namespace of StripRow, so it has to stay in the same
// one. Without it a failing row would be printed as raw bytes.
void PrintTo(const StripRow& row, std::ostream* out) { *out << row.name; }

class Strip : public testing::TestWithParam<StripRow> {};

TEST_P(Strip, RemovesOnlyTrackingParameters) {
    EXPECT_EQ(TrackingParameters::removed(GetParam().link), GetParam().expected);
}

// utm_ counts as a prefix at the start of a name, while the other known names must match in full:
// utm, my_utm_source and fbclidx all stay. Case is ignored. A link with nothing to remove comes
// back byte for byte, including empty parameters as in a=1&&b=2&. Row names become test names, so
// they must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Links, Strip,
    testing::Values(
        StripRow{"utmAmongOthers", "https://example.org/p?id=4&utm_source=mail&utm_medium=x&page=2#top",
                 "https://example.org/p?id=4&page=2#top"},
        StripRow{"onlyTrackingDropsTheQuestionMark", "https://example.org/p?fbclid=IwAR0&gclid=Cj0",
                 "https://example.org/p"},
        StripRow{"onlyTrackingKeepsTheFragment", "https://example.org/?utm_campaign=x#section",
                 "https://example.org/#section"},
        StripRow{"mixedCaseNames", "https://example.org/?UTM_Source=x&MsClkId=y&q=1",
                 "https://example.org/?q=1"},
        StripRow{"everyKnownName",
                 "https://example.org/?dclid=1&mc_eid=2&igshid=3&_hsenc=4&_hsmi=5&mkt_tok=6&yclid=7&keep=8",
                 "https://example.org/?keep=8"},
        StripRow{"otherParametersKeepTheirEncoding", "https://example.org/?q=a%2Fb+c&utm_term=x&x=%E2%9C%93",
                 "https://example.org/?q=a%2Fb+c&x=%E2%9C%93"},
        StripRow{"lookAlikeNamesStay", "https://example.org/?utm=1&my_utm_source=2&fbclidx=3",
                 "https://example.org/?utm=1&my_utm_source=2&fbclidx=3"},
        StripRow{"valuesAreNotNames", "https://example.org/?ref=utm_source",
                 "https://example.org/?ref=utm_source"},
        StripRow{"parameterWithoutValue", "https://example.org/?fbclid&a", "https://example.org/?a"},
        StripRow{"questionMarkInFragmentOnly", "https://example.org/#a?utm_source=x",
                 "https://example.org/#a?utm_source=x"},
        StripRow{"nothingToRemoveIsUntouched", "https://example.org/?a=1&&b=2&",
                 "https://example.org/?a=1&&b=2&"},
        StripRow{"fileLinksAreUntouched", "file:///tmp/a.html?utm_source=x",
                 "file:///tmp/a.html?utm_source=x"}),
    [](const testing::TestParamInfo<StripRow>& row) { return row.param.name; });

} // namespace
} // namespace fw
