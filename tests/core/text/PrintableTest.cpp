#include "core/text/Printable.h"

#include <gtest/gtest.h>
#include <string>

namespace fw {
namespace {

struct PrintableCase {
    const char* name;
    std::string text;
    std::string shown;
};

class Printable : public testing::TestWithParam<PrintableCase> {};

TEST_P(Printable, Escapes) { EXPECT_EQ(printable(GetParam().text), GetParam().shown); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, Printable, testing::Values(
    PrintableCase{"PlainAscii", "entries[0]: missing member", "entries[0]: missing member"},
    PrintableCase{"UnicodeKept", "B\u00FCcher \u65E5\u672C \U0001F600", "B\u00FCcher \u65E5\u672C \U0001F600"},
    PrintableCase{"BackslashKept", "C:\\path", "C:\\path"},
    PrintableCase{"InvalidByte", "last read: '\"\xFF'", "last read: '\"\\xFF'"},
    PrintableCase{"TruncatedSequence", "a\xC3", "a\\xC3"},
    PrintableCase{"OverlongSequence", "\xC0\xAF", "\\xC0\\xAF"},
    PrintableCase{"EncodedSurrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
    PrintableCase{"LineBreaksAndTab", "a\nb\r\tc", "a\\nb\\r\\tc"},
    PrintableCase{"TerminalEscape", "\x1B[31mred", "\\u001B[31mred"},
    PrintableCase{"NulAndDelete", std::string("a\0b\x7F", 4), "a\\u0000b\\u007F"},
    PrintableCase{"C1Control", "a\u0085b", "a\\u0085b"},
    PrintableCase{"LineSeparator", "a\u2028b", "a\\u2028b"},
    PrintableCase{"DirectionOverride", "abc\u202Eexe.txt", "abc\\u202Eexe.txt"},
    PrintableCase{"Empty", "", ""}
), [](const testing::TestParamInfo<PrintableCase>& row) { return std::string(row.param.name); });
// clang-format on

} // namespace
} // namespace fw
