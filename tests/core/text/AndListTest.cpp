#include "core/text/AndList.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

struct AndListCase {
    const char* name;
    std::vector<std::string> items;
    std::string locale;
    std::string expected;
};

class AndListTest : public testing::TestWithParam<AndListCase> {};

TEST_P(AndListTest, joinsAsTheLocaleWrites) {
    EXPECT_EQ(andList(GetParam().items, GetParam().locale), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AndListTest,
    testing::Values(AndListCase{"none", {}, "en_GB", ""}, AndListCase{"one", {"Chrome"}, "en_GB", "Chrome"},
                    AndListCase{"two", {"Chrome", "Firefox"}, "en_GB", "Chrome and Firefox"},
                    AndListCase{"three", {"Chrome", "Firefox", "Zen"}, "en_GB", "Chrome, Firefox and Zen"},
                    AndListCase{"americanSerialComma", {"A", "B", "C"}, "en_US", "A, B, and C"},
                    AndListCase{"german", {"A", "B", "C"}, "de", "A, B und C"},
                    AndListCase{"utf8Kept", {"Café", "Straße"}, "en_GB", "Café and Straße"}),
    [](const testing::TestParamInfo<AndListCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace fw
