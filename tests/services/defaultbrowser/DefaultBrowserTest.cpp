/*
 * Drives DefaultBrowser against an in-memory FakeDefaultHandler, so the tests leave the desktop's
 * real settings alone. The table of cases pins how isDefault and currentName follow from the
 * handlers present when the browser is built. The plain tests then go through makeDefault and
 * refresh, with signal spies counting what listeners are told. Each test fills the fake before
 * building the browser, so that the first status already reflects it.
 */
#include "services/defaultbrowser/DefaultBrowser.h"

#include "platform/fake/FakeDefaultHandler.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace fw {
namespace {

constexpr const char* ownId = "app.forkwright.Forkwright";

// An empty https or http leaves that scheme out of the fake's table, which is not the same as a
// handler whose name is empty.
struct Case {
    // Becomes part of the generated test name, so it must be unique and hold just letters, digits
    // or underscores.
    const char* name;
    std::optional<SchemeHandler> https;
    std::optional<SchemeHandler> http;
    bool isDefault;
    std::optional<QString> currentName;
};

class DefaultBrowserStatus : public testing::TestWithParam<Case> {};

TEST_P(DefaultBrowserStatus, readsOnlyTheHttpsHandler) {
    const Case& c = GetParam();
    FakeDefaultHandler handler;
    if (c.https) handler.handlers["https"] = *c.https;
    if (c.http) handler.handlers["http"] = *c.http;

    DefaultBrowser browser(handler, ownId);
    EXPECT_EQ(browser.isDefault(), c.isDefault);
    EXPECT_EQ(browser.currentName(), c.currentName);
}

// Two rows show from both sides that http has no say: ownId on http alone gives false and no name,
// while ownId on https gives true although http belongs to chromium. An empty display name falls
// back to the id, so {"mystery", ""} reads as mystery.
INSTANTIATE_TEST_SUITE_P(Handlers, DefaultBrowserStatus,
                         testing::Values(Case{"anotherBrowser", SchemeHandler{"firefox-esr", "Firefox ESR"},
                                              std::nullopt, false, QString("Firefox ESR")},
                                         Case{"nobody", std::nullopt, std::nullopt, false, std::nullopt},
                                         Case{"ownHttpsOtherHttp", SchemeHandler{ownId, "Forkwright"},
                                              SchemeHandler{"chromium", "Chromium"}, true,
                                              QString("Forkwright")},
                                         Case{"ownHttpOnly", std::nullopt, SchemeHandler{ownId, "Forkwright"},
                                              false, std::nullopt},
                                         Case{"unnamedEntryShowsItsId", SchemeHandler{"mystery", ""},
                                              std::nullopt, false, QString("mystery")}),
                         [](const testing::TestParamInfo<Case>& row) { return row.param.name; });

TEST(DefaultBrowser, makeDefaultAsksForHttpThenHttpsAndRefreshes) {
    FakeDefaultHandler handler;
    handler.handlers["https"] = {"chromium", "Chromium"};
    // The requests carry an id without a display name, so the name expected after the change has
    // to come from here.
    handler.names[ownId] = "Forkwright";
    DefaultBrowser browser(handler, ownId);
    // Attached after construction, so it counts changes made by makeDefault and not the first
    // read.
    QSignalSpy changed(&browser, &DefaultBrowser::isDefaultChanged);

    browser.makeDefault();

    using Request = std::pair<std::string, std::string>;
    EXPECT_EQ(handler.requests, (std::vector<Request>{{"http", ownId}, {"https", ownId}}));
    EXPECT_TRUE(browser.isDefault());
    EXPECT_EQ(browser.currentName(), QString("Forkwright"));
    // Two requests were made, but isDefault flipped from false to true once, so listeners hear of
    // it once.
    EXPECT_EQ(changed.count(), 1);
}

TEST(DefaultBrowser, refusedHttpStillAsksForHttps) {
    FakeDefaultHandler handler;
    handler.refusedSchemes = {"http"};
    DefaultBrowser browser(handler, ownId);

    browser.makeDefault();

    ASSERT_EQ(handler.requests.size(), 2u);
    EXPECT_EQ(handler.requests[1].first, "https");
    // Holds although http was refused, because https alone decides the status.
    EXPECT_TRUE(browser.isDefault());
}

TEST(DefaultBrowser, refusedChangeLeavesStatusAlone) {
    FakeDefaultHandler handler;
    handler.handlers["https"] = {"chromium", "Chromium"};
    handler.refusedSchemes = {"http", "https"};
    DefaultBrowser browser(handler, ownId);
    QSignalSpy changed(&browser, &DefaultBrowser::isDefaultChanged);
    QSignalSpy refused(&browser, &DefaultBrowser::refused);

    browser.makeDefault();

    EXPECT_FALSE(browser.isDefault());
    EXPECT_EQ(browser.currentName(), QString("Chromium"));
    EXPECT_EQ(changed.count(), 0);
    // Both schemes were refused, yet one makeDefault call reports a single refusal.
    EXPECT_EQ(refused.count(), 1) << "the desktop asks nothing, so the refusal is told";

    // With the refusals lifted the second attempt goes through, so the count has to stay at 1.
    handler.refusedSchemes.clear();
    browser.makeDefault();
    EXPECT_EQ(refused.count(), 1);
}

TEST(DefaultBrowser, refreshNotifiesOnlyOnChange) {
    FakeDefaultHandler handler;
    handler.handlers["https"] = {"chromium", "Chromium"};
    DefaultBrowser browser(handler, ownId);
    QSignalSpy nameChanged(&browser, &DefaultBrowser::currentNameChanged);

    browser.refresh();
    EXPECT_EQ(nameChanged.count(), 0);

    // Editing the fake's table signals nothing by itself; the browser learns of it in refresh.
    handler.handlers["https"] = {"firefox-esr", "Firefox ESR"};
    browser.refresh();
    EXPECT_EQ(nameChanged.count(), 1);
    EXPECT_EQ(browser.currentName(), QString("Firefox ESR"));
}

} // namespace
} // namespace fw
