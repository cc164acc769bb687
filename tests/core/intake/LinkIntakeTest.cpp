/*
 * Sends batches of links through LinkIntake against an in-memory configuration and a strict
 * presenter mock, then checks which links pass the scheme filter, how they are routed and which
 * presenter call follows. Routing works from the configuration's snapshot and rule index, while an
 * immediate open looks its entry up again in a separate list, so a test can make the two disagree.
 * Tests change the store or the set of missing paths first, then state the expected calls, and
 * only then call the intake, which reads the current state during each call. The scheme filter and
 * the default availability check are also tested directly.
 */
#include "core/intake/LinkIntake.h"

#include "core/rules/RowName.h"
#include "core/rules/RuleFixtures.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace fw {
namespace {

using test::entry;
using test::rule;

using testing::_;
using testing::AllOf;
using testing::Eq;
using testing::Field;
using testing::InSequence;
using testing::Optional;
using testing::StrictMock;

// Receives both outcomes of routing: present for the picker, open for an immediate launch. The
// tests wrap it in StrictMock, so a call without a matching expectation fails the test, and a test
// with no expectations asserts silence.
class MockPresenter : public LinkPresenter {
public:
    MOCK_METHOD(void, present,
                (const IncomingLink& link, const std::optional<std::string>& preselectedID,
                 const std::optional<std::string>& message),
                (override));
    MOCK_METHOD(void, open, (const IncomingLink& link, const Entry& entry, bool newWindow), (override));
};

// A configuration owner whose entry lookup can be made to disagree with the snapshot, as when
// the store changed between routing and opening.
class FakeConfig : public RoutingConfig {
public:
    const AppConfig& config() const override { return snapshot; }
    // Routing goes through the index, rebuilt from the snapshot as tests change it.
    const RuleIndex* ruleIndex() const override { return &index.emplace(snapshot.rules); }
    // Searches current and not the snapshot. Erasing an entry from current alone therefore leaves
    // routing able to choose it while this lookup returns nothing.
    std::optional<Entry> entry(const std::string& id) const override {
        for (const Entry& e : current)
            if (e.id == id) return e;
        return std::nullopt;
    }

    // Routing input: tests edit the entries, rules and onMatch here. Entries put here must also be
    // copied to current if a link is expected to open.
    AppConfig snapshot;
    std::vector<Entry> current;
    // Mutable because the const ruleIndex() fills it. Each call destroys the previous index and
    // builds a new one in the same storage, so nothing taken from an earlier index may be kept
    // across calls.
    mutable std::optional<RuleIndex> index;
};

// Expected value for an absent preselection or an absent message in the present calls.
const std::optional<std::string> none;

// Compares the URL exactly, so an expectation also proves that the link reached the presenter with
// its original letter case and bytes.
auto linkTo(const std::string& url) { return Field(&IncomingLink::url, Eq(url)); }

class LinkIntakeTest : public testing::Test {
protected:
    LinkIntakeTest() {
        // Rule 0 leads to an entry whose path is listed in missing and rule 1 to an available one.
        // A link to example.org must therefore skip the first match and settle on firefox, at
        // match index 1.
        store.snapshot.entries = {entry("chromium"), entry("firefox"), entry("gone")};
        store.snapshot.rules = {rule(RuleKind::domain, "example.org", "gone"),
                                rule(RuleKind::domain, "example.org", "firefox")};
        store.current = store.snapshot.entries;
    }

    FakeConfig store;
    StrictMock<MockPresenter> presenter;
    std::set<std::string> missing{"/apps/gone"};
    // Declared after store, presenter and missing, which it uses, so they are constructed before
    // it and destroyed after it. The lambda reads missing at the time of the check, so a test can
    // still add paths after construction.
    LinkIntake intake{store, presenter, [this](const Entry& e) { return !missing.contains(e.appPath); }};
    const LinkSource mail{SourceApp{"org.gnome.Evolution", "Evolution"}, 4242};
};

// Results line up with the request: six links in, six results out, with empty ones at 1, 3 and 4
// for mailto, ftp and the link without a scheme. The accepted links reach the presenter in request
// order, all with the same source.
TEST_F(LinkIntakeTest, EachAcceptedLinkOfARequestIsRoutedWithTheSharedSourceAndOptionState) {
    store.snapshot.onMatch = OnMatch::preselect;
    const auto fromMail = Field(&IncomingLink::source, Eq(mail));
    const auto notTest = Field(&IncomingLink::isTest, false);
    {
        InSequence order;
        EXPECT_CALL(presenter, present(AllOf(linkTo("https://example.org/1"), fromMail, notTest),
                                       Optional(std::string("firefox")), none));
        EXPECT_CALL(presenter, present(AllOf(linkTo("HTTP://other.org/2"), fromMail, notTest), none, none));
        EXPECT_CALL(presenter, present(AllOf(linkTo("File:///tmp/3.html"), fromMail, notTest), none, none));
    }
    const auto results = intake.open({"https://example.org/1", "mailto:me@example.org", "HTTP://other.org/2",
                                      "ftp://example.org/x", "example.org/no-scheme", "File:///tmp/3.html"},
                                     mail, false);
    ASSERT_EQ(results.size(), 6u);
    EXPECT_TRUE(results[0] && results[2] && results[5]);
    EXPECT_FALSE(results[1] || results[3] || results[4]);
    // Index 1 shows that the earlier rule for the same domain was passed over because its entry is
    // unavailable.
    EXPECT_EQ(results[0]->match->index, 1u);
}

// The same rules open firefox at once when the option flag is false. The link is given twice to
// show that duplicates within a request are not merged: each gets its own picker call and result.
TEST_F(LinkIntakeTest, OptionHeldShowsThePickerEvenWhenARuleWouldOpenAtOnce) {
    EXPECT_CALL(presenter, present(linkTo("https://example.org/"), none, none)).Times(2);
    const auto results = intake.open({"https://example.org/", "https://example.org/"}, mail, true);
    EXPECT_EQ(results[1]->decision, RouteDecision::showPicker());
}

TEST_F(LinkIntakeTest, OpenNowOpensTheStoresCurrentEntryInTheSameWindow) {
    // Only current is renamed, so the expectation below holds only if the entry is fetched from
    // the store after routing and not taken from the snapshot.
    store.current[1].profileName = "Renamed meanwhile";
    EXPECT_CALL(presenter, open(linkTo("https://docs.example.org/"), Eq(store.current[1]), false));
    const auto results = intake.open({"https://docs.example.org/"}, mail, false);
    EXPECT_EQ(results[0]->decision, RouteDecision::openEntry("firefox"));
}

TEST_F(LinkIntakeTest, OpenNowDropsTheLinkWhenItsEntryLeftTheStore) {
    // Position 1 is firefox. The snapshot still holds it, so routing picks it and the later lookup
    // finds nothing.
    store.current.erase(store.current.begin() + 1);
    intake.open({"https://example.org/"}, mail, false); // the strict mock fails on any call
}

TEST_F(LinkIntakeTest, NoAvailableTargetShowsThePickerWithoutPreselection) {
    // Now the targets of both example.org rules are unavailable, so no match is left to open or
    // preselect.
    missing.insert("/apps/firefox");
    EXPECT_CALL(presenter, present(linkTo("https://example.org/"), none, none));
    intake.open({"https://example.org/"}, LinkSource{}, false);
}

// The same link is sent twice. With the mail source the limited rule matches and opens chromium;
// with an empty source it does not apply, and the picker appears.
TEST_F(LinkIntakeTest, SourceLimitedRuleSeesTheSourceOfTheRequest) {
    Rule fromMail = rule(RuleKind::contains, "/inbox", "chromium");
    fromMail.sourceApp = mail.app;
    store.snapshot.rules = {fromMail};
    EXPECT_CALL(presenter, open(linkTo("https://other.org/inbox"), Field(&Entry::id, "chromium"), false));
    EXPECT_CALL(presenter, present(linkTo("https://other.org/inbox"), none, none));
    intake.open({"https://other.org/inbox"}, mail, false);
    intake.open({"https://other.org/inbox"}, LinkSource{}, false);
}

// The flag records that a delivery happened, not that a link was accepted: a rejected mailto link
// sets it, and so does an empty request. The second intake is separate so that it starts with the
// flag unset.
TEST_F(LinkIntakeTest, ReceivedLinkAtLaunchIsSetByAnyDelivery) {
    EXPECT_FALSE(intake.receivedLinkAtLaunch());
    intake.open({"mailto:me@example.org"}, mail, false);
    EXPECT_TRUE(intake.receivedLinkAtLaunch());

    StrictMock<MockPresenter> other;
    LinkIntake empty(store, other);
    empty.open({}, LinkSource{}, false);
    EXPECT_TRUE(empty.receivedLinkAtLaunch());
}

TEST_F(LinkIntakeTest, TestLinksSkipTheRulesAndNameTheirSource) {
    // The regex rule would match the test URL, so a picker without a preselection shows that rules
    // were not consulted.
    store.snapshot.rules = {rule(RuleKind::contains, "", "chromium"), rule(RuleKind::regex, ".", "chromium")};
    const auto testLink = [](const LinkSource& source) {
        return AllOf(linkTo(IncomingLink::testURL()), Field(&IncomingLink::isTest, true),
                     Field(&IncomingLink::source, Eq(source)));
    };
    // The settings call passes only the number 77, so the intake itself must supply the
    // application's own identity. The menu calls pass their source through unchanged, even an
    // empty one.
    const LinkSource self{SourceApp{"app.forkwright.Forkwright", "Forkwright"}, 77};
    EXPECT_CALL(presenter, present(testLink(mail), none, none));
    EXPECT_CALL(presenter, present(testLink(LinkSource{}), none, none));
    EXPECT_CALL(presenter, present(testLink(self), none, none));
    intake.openTestLinkFromMenu(mail);
    intake.openTestLinkFromMenu(LinkSource{});
    intake.openTestLinkFromSettings(77);
}

TEST(TestUrl, IsAFixedHttpsAddress) {
    EXPECT_TRUE(IncomingLink::testURL().starts_with("https://"));
    EXPECT_TRUE(IncomingLink::testURL().ends_with("/forkwright/test-link"));
    EXPECT_EQ(Router::rememberableHost(IncomingLink::testURL()), "example.com");
}

TEST_F(LinkIntakeTest, HugeAndOddLinksRouteOrAreIgnoredWithoutHarm) {
    store.snapshot.onMatch = OnMatch::preselect;
    store.snapshot.rules.push_back(rule(RuleKind::contains, "/big/", "chromium"));
    // Nested repetition with no y anywhere in the link is a classic case of runaway backtracking.
    // The "/big/" rule stands earlier in the list and is the one expected to win.
    store.snapshot.rules.push_back(rule(RuleKind::regex, "(x+x+)+y", "firefox"));
    std::string huge = "https://example.net/big/" + std::string(100'000, 'x');
    huge += " spaced \t\r\n\x01\x1f\x7f \xC3\xA9\xF0\x9F\x94\x97 \xFF";
    // The NUL is added as a counted string because appending a literal that begins with it would
    // stop there and add nothing.
    huge += std::string(1, '\0') + "end";
    EXPECT_CALL(presenter, present(linkTo(huge), Optional(std::string("chromium")), none));
    // The second and third links differ from acceptable ones by a leading space or control byte.
    // Neither is trimmed, so no scheme is found and both results are empty.
    const auto results = intake.open({huge, " " + huge, "\x01https://example.org/"}, mail, false);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0]);
    EXPECT_FALSE(results[1] || results[2]);
}

struct SchemeCase {
    const char* name;
    std::string url;
    std::string scheme;
    bool accepted;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name on
// failure instead of the raw bytes of the struct.
void PrintTo(const SchemeCase& c, std::ostream* out) { *out << c.name; }

class Schemes : public testing::TestWithParam<SchemeCase> {};

// The scheme comes back in lower case, or empty when the text before the colon cannot be one, as
// in "/a:b". Acceptance needs the whole scheme to match, so "https+x" is rejected although it
// begins with https.
TEST_P(Schemes, Filter) {
    EXPECT_EQ(schemeOf(GetParam().url), GetParam().scheme);
    EXPECT_EQ(isAcceptedLink(GetParam().url), GetParam().accepted);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Schemes, testing::Values(
    SchemeCase{"Https", "https://example.org", "https", true},
    SchemeCase{"UpperCase", "HTTPS://example.org", "https", true},
    SchemeCase{"MixedCaseHttp", "hTtP://example.org", "http", true},
    SchemeCase{"File", "File:///tmp/a", "file", true},
    SchemeCase{"Mailto", "mailto:me@example.org", "mailto", false},
    SchemeCase{"Ftp", "ftp://example.org", "ftp", false},
    SchemeCase{"Lookalike", "https+x://example.org", "https+x", false},
    SchemeCase{"NoScheme", "example.org/a", "", false},
    SchemeCase{"PathWithColon", "/a:b", "", false},
    SchemeCase{"LeadingSpace", " https://example.org", "", false},
    SchemeCase{"NoColon", "https", "", false},
    SchemeCase{"Empty", "", "", false}
), RowName());
// clang-format on

// RAII temporary folder so a failed assertion leaves nothing behind.
class TempDir {
public:
    // The process ID keeps test processes running at the same time apart. Two objects within one
    // process would share the folder, and the first one destroyed would remove it for both.
    TempDir()
        : path_(std::filesystem::temp_directory_path() / ("fw-intake-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code, a failed removal is reported instead of thrown; an exception leaving
        // a destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

TEST(AppPathExists, IsTheDefaultAvailabilityTest) {
    TempDir dir;
    const auto desktop = dir.path() / "chromium.desktop";
    std::ofstream(desktop) << "[Desktop Entry]\n";
    std::filesystem::create_directory(dir.path() / "Browser.app");
    // The link itself exists but its target does not, which shows that the check follows symbolic
    // links.
    std::filesystem::create_symlink(dir.path() / "nowhere", dir.path() / "dangling.desktop");

    const auto withPath = [](const std::filesystem::path& path) {
        Entry e = entry("e");
        e.appPath = path.string();
        return e;
    };
    EXPECT_TRUE(appPathExists(withPath(desktop)));
    EXPECT_TRUE(appPathExists(withPath(dir.path() / "Browser.app")));
    EXPECT_FALSE(appPathExists(withPath(dir.path() / "missing.desktop")));
    EXPECT_FALSE(appPathExists(withPath(dir.path() / "dangling.desktop")));
    EXPECT_FALSE(appPathExists(withPath("")));

    FakeConfig store;
    store.snapshot.entries = {withPath(dir.path() / "missing.desktop"), withPath(desktop)};
    // withPath gives both entries the id "e", so the first needs another id for the rules to tell
    // them apart.
    store.snapshot.entries[0].id = "missing";
    store.snapshot.rules = {rule(RuleKind::contains, "example", "missing"),
                            rule(RuleKind::contains, "example", "e")};
    // Copied after the rename so that the final lookup sees the same ids as routing; with current
    // left empty, the link would be dropped.
    store.current = store.snapshot.entries;
    StrictMock<MockPresenter> presenter;
    // Built without an availability function, so the default must skip the missing file's rule and
    // reach the second one.
    LinkIntake intake(store, presenter);
    EXPECT_CALL(presenter, open(_, Field(&Entry::id, "e"), false));
    intake.open({"https://example.org/"}, LinkSource{}, false);
}

} // namespace
} // namespace fw
