/*
 * Checks that LinkWrappers finds the web address hidden inside redirect links of mail, search and
 * social services, and finds none for ordinary or misleading links. A table gives each link with
 * its expected destination; whenever one is expected, the same row also proves that the cheap host
 * check lets the link through. Further tests cover hosts that check must refuse, the limit on
 * nested wrappers and the name reported for a wrapper.
 */
#include "core/links/LinkWrappers.h"

#include "core/url/LenientUrl.h"

#include <cctype>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace fw {
namespace {

// An empty destination means the link must be left as it is, whether it is no wrapper at all or a
// wrapper whose target is missing or not a usable web address.
struct UnwrapRow {
    std::string name;
    std::string link;
    std::optional<std::string> destination;
};

void PrintTo(const UnwrapRow& row, std::ostream* out) { *out << row.name; }

class Unwrap : public testing::TestWithParam<UnwrapRow> {};

TEST_P(Unwrap, FindsTheDestination) {
    EXPECT_EQ(LinkWrappers::destination(GetParam().link), GetParam().destination) << GetParam().link;
    // The quick look at the host, which spares every other link the unwrapping, never rules a
    // wrapper out.
    if (GetParam().destination) {
        // The host can be dereferenced because a row with a destination has a parseable link. It
        // is put in lower case before the check, which the row with the upper-case host depends
        // on.
        std::string host = *url::hostOf(GetParam().link);
        for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(LinkWrappers::mayBeWrapperHost(host)) << host;
    }
}

// Known names must match at the end of the host and on a dot boundary: "notgoogle.com" fails the
// boundary, and "vk.com.evil.org" has the known name in the wrong place.
TEST(Unwrap, QuickLookRulesOutOrdinaryHosts) {
    for (const char* host : {"github.com", "example.org", "notgoogle.com", "google.example.org",
                             "vk.com.evil.org", "safelinks.protection.outlook.com.example"})
        EXPECT_FALSE(LinkWrappers::mayBeWrapperHost(host)) << host;
}

// Has both a query and a fragment, so the wrapped row shows that neither is lost or mistaken for
// part of the wrapper. The same link unwrapped must give no destination.
const std::string gh = "https://github.com/org/repo/pull/7?tab=files#diff";

// Each wrapper layer is decoded exactly once. In googleUrlQ, "a%2520b%3Fx%3D1" becomes
// "a%20b?x=1", and the remaining "%20" belongs to the destination. In the nested row the outer
// layer turns "%253A" into "%3A", and the Google layer turns that into a colon.
INSTANTIATE_TEST_SUITE_P(
    Wrappers, Unwrap,
    testing::Values(
        UnwrapRow{"safeLinks",
                  "https://eur01.safelinks.protection.outlook.com/"
                  "?url=https%3A%2F%2Fgithub.com%2Forg%2Frepo%2Fpull%2F7%3Ftab%3Dfiles%23diff"
                  "&data=05%7C02%7Cme%40example.com%7C&sdata=abc%3D&reserved=0",
                  gh},
        UnwrapRow{"safeLinksUpperCaseHost",
                  "HTTPS://NAM12.SAFELINKS.PROTECTION.OUTLOOK.COM/?url=https%3A%2F%2Fexample.org%2F",
                  "https://example.org/"},
        UnwrapRow{"googleUrlQ",
                  "https://www.google.com/url?sa=t&q=https://example.org/a%2520b%3Fx%3D1&usg=AOv",
                  "https://example.org/a%20b?x=1"},
        UnwrapRow{"googleCountryDomain", "https://www.google.co.uk/url?url=https%3A%2F%2Fexample.org%2F",
                  "https://example.org/"},
        UnwrapRow{"facebook", "https://l.facebook.com/l.php?u=https%3A%2F%2Fexample.org%2Fx&h=AT0",
                  "https://example.org/x"},
        UnwrapRow{"messenger", "https://l.messenger.com/l.php?u=http%3A%2F%2Fexample.org%2F",
                  "http://example.org/"},
        UnwrapRow{"instagram", "https://l.instagram.com/?u=https%3A%2F%2Fexample.org%2F&e=AT1",
                  "https://example.org/"},
        UnwrapRow{"slack", "https://slack-redir.net/link?url=https%3A%2F%2Fexample.org%2F",
                  "https://example.org/"},
        UnwrapRow{"linkedIn",
                  "https://www.linkedin.com/redir/redirect?url=https%3A%2F%2Fexample.org%2F&urlhash=x",
                  "https://example.org/"},
        UnwrapRow{"youtube",
                  "https://www.youtube.com/"
                  "redirect?event=video_description&redir_token=Q&q=https%3A%2F%2Fexample.org%2F&v=abc",
                  "https://example.org/"},
        UnwrapRow{"steam", "https://steamcommunity.com/linkfilter/?url=https://example.org/",
                  "https://example.org/"},
        UnwrapRow{"steamShortParameter", "https://steamcommunity.com/linkfilter/?u=https%3A%2F%2Fexample.org",
                  "https://example.org"},
        UnwrapRow{
            "nestedSafeLinksAroundGoogle",
            "https://eur02.safelinks.protection.outlook.com/?url=https%3A%2F%2Fwww.google.com%2Furl%3Fq%3D"
            "https%253A%252F%252Fexample.org%252Fdeep%26sa%3DD&data=1",
            "https://example.org/deep"},
        // Not wrappers, or wrappers that do not lead to a web address.
        UnwrapRow{"plainLink", gh, std::nullopt},
        UnwrapRow{"googleSearchIsNoWrapper", "https://www.google.com/search?q=https://example.org/",
                  std::nullopt},
        UnwrapRow{"lookAlikeGoogleHost", "https://google.evil.example/url?q=https://example.org/",
                  std::nullopt},
        UnwrapRow{"lookAlikeSafeLinksHost",
                  "https://evilsafelinks.protection.outlook.com/?url=https://example.org/", std::nullopt},
        UnwrapRow{"wrapperHostOnOtherPath", "https://l.facebook.com/help?u=https://example.org/",
                  std::nullopt},
        UnwrapRow{"missingParameter", "https://www.google.com/url?sa=t", std::nullopt},
        UnwrapRow{"emptyParameter", "https://www.google.com/url?q=", std::nullopt},
        UnwrapRow{"javascriptDestination", "https://www.google.com/url?q=javascript:alert(1)", std::nullopt},
        UnwrapRow{"fileDestination", "https://slack-redir.net/link?url=file%3A%2F%2F%2Fetc%2Fpasswd",
                  std::nullopt},
        UnwrapRow{"relativeDestination", "https://www.google.com/url?q=/search", std::nullopt},
        UnwrapRow{"notAWebWrapper", "ftp://www.google.com/url?q=https://example.org/", std::nullopt},
        UnwrapRow{"destinationThatIsNoAddress", "https://www.google.com/url?q=https://exa mple.org/",
                  std::nullopt},
        UnwrapRow{"notAUrl", "no link at all", std::nullopt}),
    [](const testing::TestParamInfo<UnwrapRow>& row) { return row.param.name; });

// Reaching the limit is not a failure: the innermost link reached is returned, even though it is
// itself still a wrapper.
TEST(Unwrap, StopsAfterItsDepthAndKeepsTheInnermostReached) {
    // Google inside Google inside ... one level deeper than is unwrapped.
    std::string link = "https://example.org/end";
    // Index i holds the link inside i wrappers, with the bare destination at 0.
    std::vector<std::string> layers{link};
    // Runs maxDepth + 1 times. If maxDepth were 3, layers would end at index 4, and unwrapping
    // three times from there would stop at index 1.
    for (int i = 0; i <= LinkWrappers::maxDepth; ++i) {
        std::string escaped;
        for (const char c : link) {
            // Percent signs are escaped too, so every layer adds one level of encoding: a colon
            // becomes "%3A", then "%253A".
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-') {
                escaped += c;
            } else {
                // Room for the percent sign, two hex digits and the terminating NUL. The cast to
                // unsigned char keeps a byte above 0x7F from being extended to a negative number
                // and printed with more digits.
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
                escaped += hex;
            }
        }
        link = "https://www.google.com/url?q=" + escaped;
        layers.push_back(link);
    }
    // layers.back() is maxDepth + 1 wrappers deep: unwrapping maxDepth of them leaves one.
    EXPECT_EQ(LinkWrappers::destination(layers.back()), layers[1]);
    // Exactly maxDepth wrappers is still within the limit, so the bare destination is reached.
    EXPECT_EQ(LinkWrappers::destination(layers[LinkWrappers::maxDepth]), layers[0]);
}

// The name is found even though "url=x" leads to no web address, so naming a wrapper does not
// depend on a usable destination.
TEST(Unwrap, NamesTheWrapper) {
    EXPECT_EQ(LinkWrappers::wrapperName("https://eur01.safelinks.protection.outlook.com/?url=x"),
              "Microsoft Safe Links");
    EXPECT_EQ(LinkWrappers::wrapperName("https://github.com/"), std::nullopt);
}

} // namespace
} // namespace fw
