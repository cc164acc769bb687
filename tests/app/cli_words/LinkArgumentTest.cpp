#include "app/handoff/LinkArgument.h"

#include "app/cli/ClosestCommand.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fw {
namespace {

namespace fs = std::filesystem;

// A folder holding "page one.html", so relative and absolute paths both name an existing file.
class Folder {
public:
    Folder() {
        const std::string pattern = (fs::temp_directory_path() / "fw-words-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        path_ = mkdtemp(buffer.data());
        std::ofstream(path_ / "page one.html") << "<p>hi</p>";
    }
    ~Folder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct LinkCase {
    const char* name;
    std::string word; // "{dir}" stands for the folder
    std::optional<std::string> link;
};

std::string expand(std::string text, const std::string& dir) {
    if (const auto at = text.find("{dir}"); at != std::string::npos) text.replace(at, 5, dir);
    return text;
}

class LinkArgumentTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkArgumentTest, ReadsWordsTheWayBrowsersDo) {
    const Folder folder;
    const LinkCase& c = GetParam();
    const auto link = handoff::linkArgument(expand(c.word, folder.path()), folder.path());
    const std::optional<std::string> expected =
        c.link ? std::optional(expand(*c.link, folder.path())) : std::nullopt;
    EXPECT_EQ(link, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Words, LinkArgumentTest,
    ::testing::Values(LinkCase{"https", "https://example.org/a?b=c|d", "https://example.org/a?b=c|d"},
                      LinkCase{"httpUpperCase", "HTTP://Example.org", "HTTP://Example.org"},
                      LinkCase{"fileLinkAsWritten", "File:///no/such/file", "File:///no/such/file"},
                      LinkCase{"mailto", "mailto:me@example.org", std::nullopt},
                      LinkCase{"ftp", "ftp://example.org/x", std::nullopt},
                      LinkCase{"javascript", "javascript:alert(1)", std::nullopt},
                      LinkCase{"typo", "shwo-browsers", std::nullopt},
                      LinkCase{"hostWithoutScheme", "example.org", std::nullopt},
                      LinkCase{"option", "--settings", std::nullopt}, LinkCase{"empty", "", std::nullopt},
                      LinkCase{"relativeFile", "page one.html", "file://{dir}/page%20one.html"},
                      LinkCase{"dottedRelativeFile", "./page one.html", "file://{dir}/page%20one.html"},
                      LinkCase{"absoluteFile", "{dir}/page one.html", "file://{dir}/page%20one.html"},
                      LinkCase{"folder", "{dir}", "file://{dir}"},
                      LinkCase{"missingFile", "{dir}/gone.html", std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ClosestCommand, SuggestsWhatATypoMeant) {
    const std::vector<std::string> names = {"browsers",      "config",          "explain", "open",
                                            "render-picker", "render-settings", "rescan"};
    const std::vector<std::pair<std::string, std::optional<std::string>>> rows = {
        {"shwo-browsers", "browsers"}, // the command written as a part of the word
        {"explian", "explain"},        // two letters swapped
        {"Rescan", "rescan"},          // case
        {"confg", "config"},           // a letter missing
        {"opne", "open"},              // a swap in a short name
        {"render", "render-picker"},   // the start of two names: the first wins
        {"oppen", "open"},             // one extra letter
        {"pen", "open"},               // a letter missing in a short name
        {"opan-it", std::nullopt},     // a part too far off
        {"firefox", std::nullopt},     // nothing like a command
        {"", std::nullopt},
    };
    for (const auto& [word, expected] : rows) EXPECT_EQ(cli::closestCommand(word, names), expected) << word;
}

} // namespace
} // namespace fw
