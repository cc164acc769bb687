/*
 * Checks the parts of updating that need no network: reading a feed into offers, picking the
 * newest one, comparing versions, timing the next check and accepting a feed address. The feed
 * tests pass text through readAppcast() and hand the resulting offers to newestOffer(). The others
 * call one function with fixed values, including the current time, so results don't depend on the
 * clock.
 */
#include "services/updater/Appcast.h"

#include "services/updater/UpdateCheck.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

using namespace std::chrono_literals;

// Two of the four items are usable: one carries its version in enclosure attributes, the other in
// child elements. The file: item has the highest build, 9999, so it would win the newest-offer
// test if it were not skipped.
const QByteArray feed = R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:u="http://example.org/appcast">
  <channel>
    <title>Forkwright</title>
    <item>
      <title>1.2</title>
      <u:releaseNotesLink>https://forkwright.example/notes/1.2</u:releaseNotesLink>
      <enclosure url="https://forkwright.example/get/1.2" u:version="120" u:shortVersionString="1.2"/>
    </item>
    <item>
      <title>1.10</title>
      <u:version>1100</u:version>
      <u:shortVersionString>1.10</u:shortVersionString>
      <enclosure url="https://forkwright.example/get/1.10"/>
    </item>
    <item><title>no version</title><enclosure url="https://forkwright.example/get/x"/></item>
    <item><title>unsafe</title><enclosure url="file:///etc/passwd" u:version="9999"/></item>
  </channel>
</rss>)";

TEST(Appcast, readsVersionsFromAttributesAndElementsAndSkipsUnusableItems) {
    QString error;
    const auto offers = readAppcast(feed, &error);
    ASSERT_TRUE(offers) << error.toStdString();
    // Must hold before the indexing below. Offers keep the order of the feed.
    ASSERT_EQ(offers->size(), 2u);
    EXPECT_EQ((*offers)[0], (UpdateOffer{"1.2", "120", QUrl("https://forkwright.example/get/1.2"),
                                         QUrl("https://forkwright.example/notes/1.2")}));
    EXPECT_EQ((*offers)[1].displayVersion, "1.10");
    EXPECT_EQ((*offers)[1].buildVersion, "1100");
    EXPECT_TRUE((*offers)[1].releaseNotesUrl.isEmpty());
}

// Builds compare as numbers: as text "120" would sort after "1100" and 1.2 would win. A build
// equal to the running one is not newer, so "1100" gets no offer.
TEST(Appcast, newestOfferIsTheHighestNewerBuild) {
    const auto offers = *readAppcast(feed, nullptr);
    EXPECT_EQ(newestOffer(offers, "119")->displayVersion, "1.10");
    EXPECT_EQ(newestOffer(offers, "1100"), std::nullopt);
    EXPECT_EQ(newestOffer({}, "1"), std::nullopt);
}

TEST(Appcast, malformedTextIsAnError) {
    // In order: cut off early, not XML, wrong root element, no channel, and a second root after a
    // complete feed.
    for (const QByteArray& text : {QByteArray("<rss><channel><item>"), QByteArray("not xml at all"),
                                   QByteArray("<html><body/></html>"), QByteArray("<rss version=\"2.0\"/>"),
                                   QByteArray("<rss><channel/></rss><extra/>")}) {
        // Fresh for each text, so a message from an earlier case can't satisfy the check below.
        QString error;
        EXPECT_EQ(readAppcast(text, &error), std::nullopt) << text.data();
        EXPECT_FALSE(error.isEmpty()) << text.data();
    }
}

TEST(Appcast, emptyChannelOffersNothing) {
    const auto offers = readAppcast("<rss><channel><title>t</title></channel></rss>", nullptr);
    // A valid feed without items gives an empty list, which differs from the nullopt of a
    // malformed one.
    ASSERT_TRUE(offers);
    EXPECT_TRUE(offers->empty());
}

// `expected` is the exact result of comparing `a` with `b`: -1, 0 or 1.
struct VersionCase {
    const char* a;
    const char* b;
    int expected;
};

TEST(Versions, compareByNumericParts) {
    // Missing parts count as zero, leading zeros don't matter, and "-rc1" sorts before the plain
    // release. The last pair has 30 digits, too many for a 64-bit integer, and differs only in the
    // final one.
    const VersionCase cases[] = {{"1.10", "1.9", 1},
                                 {"1.2", "1.2.0", 0},
                                 {"0.1.0", "0.2", -1},
                                 {"2b", "2a", 1},
                                 {"10", "9", 1},
                                 {"01.2", "1.2", 0},
                                 {"1.2-rc1", "1.2", -1},
                                 {"", "0", 0},
                                 {"123456789012345678901234567890", "123456789012345678901234567889", 1}};
    for (const VersionCase& c : cases) {
        EXPECT_EQ(compareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, and equal versions stay 0.
        EXPECT_EQ(compareVersions(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(UpdateSchedule, checksADayAfterTheLastCheckButNotRightAtStart) {
    const QDateTime now = QDateTime::fromString("2026-12-16T06:00:00Z", Qt::ISODate);
    // The last argument is the shortest wait. It applies with no earlier check and when the day is
    // long over; a check one hour ago leaves 24h - 1h = 23h.
    EXPECT_EQ(nextCheckDelay({}, now, 60s), 60s);
    EXPECT_EQ(nextCheckDelay(now.addSecs(-3600), now, 60s), 23h);
    EXPECT_EQ(nextCheckDelay(now.addDays(-3), now, 60s), 60s);
    EXPECT_EQ(nextCheckDelay(now.addSecs(3600), now, 60s), 60s) << "a last check in the future is ignored";
}

TEST(UpdateFeedAddress, requiresHttpsExceptOnThisMachine) {
    EXPECT_TRUE(isAcceptableFeedUrl(QUrl("https://forkwright.example/appcast.xml")));
    EXPECT_TRUE(isAcceptableFeedUrl(QUrl("http://127.0.0.1:8080/appcast.xml")));
    EXPECT_TRUE(isAcceptableFeedUrl(QUrl("http://[::1]/appcast.xml")));
    EXPECT_TRUE(isAcceptableFeedUrl(QUrl("http://localhost/appcast.xml")));
    EXPECT_FALSE(isAcceptableFeedUrl(QUrl("http://forkwright.example/appcast.xml")));
    // The host only begins with the loopback address, so matching a prefix would wrongly accept
    // it.
    EXPECT_FALSE(isAcceptableFeedUrl(QUrl("http://127.0.0.1.example/appcast.xml")));
    EXPECT_FALSE(isAcceptableFeedUrl(QUrl("file:///tmp/appcast.xml")));
    EXPECT_FALSE(isAcceptableFeedUrl(QUrl("not a url")));
}

} // namespace
} // namespace fw
