/*
 * Runs Updater against a small HTTP server on the loopback interface and checks what it presents,
 * logs and stores. A test sets the server's answer, builds an updater with makeUpdater(), attaches
 * signal spies, starts a check and lets settle() run the event loop until it ends. Checks started
 * by the user present their outcome, while background ones present a find only when the
 * application is in focus and otherwise keep it as the pending version. Settings live in a
 * temporary ini file, so a second updater in the same test sees what the first one saved.
 */
#include "services/updater/Updater.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace fw {
namespace {

// One offer, shown as 1.4 with build 140. Running version "1.2" is older than that build, and
// "140" equals it.
const QByteArray appcast = R"(<rss version="2.0" xmlns:u="http://example.org/appcast"><channel>
<item><enclosure url="https://forkwright.example/get/1.4" u:version="140" u:shortVersionString="1.4"/>
<u:releaseNotesLink>https://forkwright.example/notes/1.4</u:releaseNotesLink></item>
</channel></rss>)";

// QCoreApplication keeps references to argc and argv, so they are static and outlive the call. The
// instance is made on first use and shared by the tests in this program.
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// Serves one fixed HTTP answer to every request on 127.0.0.1.
class FeedServer : public QObject {
public:
    // `status` and `body` are read when a request is answered, so a test can change them between
    // checks on the same server.
    QByteArray status = "200 OK";
    QByteArray body;
    int requests = 0;

    FeedServer() {
        // No port is given, so the system picks a free one; url() asks the server which it got.
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is drained.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // Headers may arrive in pieces. peek() leaves them in the buffer, so the next
                    // readyRead sees the request from its start, and the answer waits for the
                    // blank line that ends the headers.
                    if (!socket->peek(1 << 16).contains("\r\n\r\n")) return;
                    ++requests;
                    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/rss+xml\r\n" +
                                  "Content-Length: " + QByteArray::number(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body);
                    // Closes only after the pending answer has been written.
                    socket->disconnectFromHost();
                });
                // Frees each socket when its connection ends instead of keeping it until the
                // server is destroyed.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QString("http://127.0.0.1:%1/appcast.xml").arg(server_.serverPort()); }

private:
    QTcpServer server_;
};

// Collects the lines logged under forkwright.updates.
class UpdateLog {
public:
    UpdateLog() {
        // The list is static and outlives each log, so lines from an earlier test are dropped
        // here.
        lines().clear();
        previous_ =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
                if (QByteArray(context.category) == "forkwright.updates") lines().append(text);
            });
    }
    ~UpdateLog() { qInstallMessageHandler(previous_); }
    static QStringList& lines() {
        static QStringList all;
        return all;
    }

private:
    QtMessageHandler previous_;
};

// Members are destroyed in reverse order, so `settings` can still write its file before `dir`
// removes the folder. Updaters are locals of the tests and go before the settings they refer to.
class UpdaterTest : public testing::Test {
protected:
    // First, so the server below listens on a running event dispatcher.
    QCoreApplication& application = app();
    QTemporaryDir dir;
    QSettings settings{dir.filePath("settings.ini"), QSettings::IniFormat};
    FeedServer server;
    UpdateLog log;

    std::unique_ptr<Updater> makeUpdater(const QString& feed, const QString& version = "1.2") {
        // Stored before the updater is built, so the feed is in place from the start. An empty
        // string stands for no feed.
        settings.setValue(Updater::feedUrlKey, feed);
        return std::make_unique<Updater>(settings, version);
    }

    // Runs the event loop until `updater` has no check under way.
    static void settle(Updater& updater) {
        // Waits at most 500 times 10 ms, about five seconds, and returns at once when no check is
        // under way.
        for (int i = 0; i < 500 && updater.isChecking(); ++i) QTest::qWait(10);
        // A failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_FALSE(updater.isChecking());
    }
};

TEST_F(UpdaterTest, userCheckPresentsEachOutcome) {
    struct Case {
        const char* name;
        QByteArray status;
        QByteArray body;
        QString version;
        UpdateCheck::Outcome outcome;
        const char* logPrefix;
    };
    // The version is compared with the feed's build, not its display version: "140" is current
    // although the offer is shown as 1.4.
    const Case cases[] = {
        {"newer", "200 OK", appcast, "1.2", UpdateCheck::Outcome::available, "feed offers 1.4 (build 140)"},
        {"current", "200 OK", appcast, "140", UpdateCheck::Outcome::upToDate, "feed has nothing newer"},
        {"malformed", "200 OK", "<rss><channel><item>", "1.2", UpdateCheck::Outcome::failed,
         "update check stopped: malformed feed"},
        {"missing", "404 Not Found", "gone", "1.2", UpdateCheck::Outcome::failed, "update check stopped: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // `log` lives for the whole test, so each case starts from an empty list to make the count
        // of one line below hold.
        UpdateLog::lines().clear();
        server.status = c.status;
        server.body = c.body;
        auto updater = makeUpdater(server.url(), c.version);
        QSignalSpy presented(updater.get(), &Updater::presentRequested);

        updater->checkForUpdates();
        settle(*updater);

        ASSERT_EQ(presented.count(), 1);
        const auto check = presented.at(0).at(0).value<UpdateCheck>();
        EXPECT_EQ(check.outcome, c.outcome);
        // An error text is present exactly when the outcome is failed; being up to date carries
        // none.
        EXPECT_EQ(check.error.isEmpty(), c.outcome != UpdateCheck::Outcome::failed);
        ASSERT_EQ(UpdateLog::lines().size(), 1);
        EXPECT_TRUE(UpdateLog::lines()[0].startsWith(c.logPrefix)) << UpdateLog::lines()[0].toStdString();
    }
    // One request for each of the four cases, so a failed check is not retried.
    EXPECT_EQ(server.requests, 4);
}

TEST_F(UpdaterTest, unreachableFeedFails) {
    QString url;
    {
        // Borrows a free port and gives it up at the end of the block. The address stays well
        // formed and local, so the check gets past the address rules and fails on connecting.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        url = QString("http://127.0.0.1:%1/appcast.xml").arg(closed.serverPort());
    }
    auto updater = makeUpdater(url);
    QSignalSpy presented(updater.get(), &Updater::presentRequested);
    updater->checkForUpdates();
    settle(*updater);
    ASSERT_EQ(presented.count(), 1);
    EXPECT_EQ(presented.at(0).at(0).value<UpdateCheck>().outcome, UpdateCheck::Outcome::failed);
    ASSERT_EQ(UpdateLog::lines().size(), 1);
    EXPECT_TRUE(UpdateLog::lines()[0].startsWith("update check stopped: "));
}

TEST_F(UpdaterTest, scheduledFindWaitsForTheUserWhenNotInFocus) {
    server.body = appcast;
    auto updater = makeUpdater(server.url());
    int notified = 0;
    updater->onPendingVersionChange = [&] { ++notified; };
    QSignalSpy presented(updater.get(), &Updater::presentRequested);

    updater->checkInBackground();
    settle(*updater);
    // `isInFocus` is left at its default, which counts as not in focus, so the find becomes the
    // pending version instead of being presented.
    EXPECT_EQ(presented.count(), 0);
    EXPECT_EQ(updater->pendingVersion(), QString("1.4"));
    EXPECT_EQ(notified, 1);
    // The time of the check is saved even though the user has seen nothing yet.
    EXPECT_TRUE(settings.value(Updater::lastCheckKey).toDateTime().isValid());

    // Choosing "Install Update 1.4…" runs a check the user sees, which attends to it.
    updater->checkForUpdates();
    settle(*updater);
    EXPECT_EQ(presented.count(), 1);
    EXPECT_EQ(updater->pendingVersion(), std::nullopt);
    // The callback runs once when the version becomes pending and once when it is cleared.
    EXPECT_EQ(notified, 2);
}

TEST_F(UpdaterTest, scheduledFindIsShownAtOnceWhenInFocus) {
    server.body = appcast;
    auto updater = makeUpdater(server.url());
    updater->isInFocus = [] { return true; };
    QSignalSpy presented(updater.get(), &Updater::presentRequested);
    updater->checkInBackground();
    settle(*updater);
    EXPECT_EQ(presented.count(), 1);
    // Presenting the find attends to it, so nothing is left pending.
    EXPECT_EQ(updater->pendingVersion(), std::nullopt);
}

TEST_F(UpdaterTest, scheduledFailureIsOnlyLogged) {
    // Sent with status 200, so the request succeeds and the failure comes from reading the feed.
    server.body = "garbage";
    auto updater = makeUpdater(server.url());
    QSignalSpy presented(updater.get(), &Updater::presentRequested);
    updater->checkInBackground();
    settle(*updater);
    EXPECT_EQ(presented.count(), 0);
    EXPECT_EQ(updater->pendingVersion(), std::nullopt);
    ASSERT_EQ(UpdateLog::lines().size(), 1);
    EXPECT_TRUE(UpdateLog::lines()[0].startsWith("update check stopped: "));
}

TEST_F(UpdaterTest, withoutAFeedTheUserIsToldAndScheduledChecksOnlyLog) {
    auto updater = makeUpdater("");
    QSignalSpy presented(updater.get(), &Updater::presentRequested);
    QSignalSpy finished(updater.get(), &Updater::checkFinished);
    // Without a feed both kinds of check end inside the call, so settle() isn't needed.
    updater->checkInBackground();
    EXPECT_EQ(presented.count(), 0);
    updater->checkForUpdates();
    EXPECT_FALSE(updater->isChecking());
    ASSERT_EQ(presented.count(), 1);
    EXPECT_EQ(presented.at(0).at(0).value<UpdateCheck>().outcome, UpdateCheck::Outcome::noFeed);
    // checkFinished stays silent because no check was started, even though the user was told.
    EXPECT_EQ(finished.count(), 0);
    // One line for the background call and one for the user's.
    EXPECT_EQ(UpdateLog::lines(), (QStringList{"no update feed is set", "no update feed is set"}));
}

TEST_F(UpdaterTest, remotePlainHttpFeedIsRefusedWithoutAsking) {
    auto updater = makeUpdater("http://forkwright.example/appcast.xml");
    QSignalSpy presented(updater.get(), &Updater::presentRequested);
    updater->checkForUpdates();
    // The address is rejected before any request starts, so the result is there as soon as the
    // call returns.
    EXPECT_FALSE(updater->isChecking());
    ASSERT_EQ(presented.count(), 1);
    const auto check = presented.at(0).at(0).value<UpdateCheck>();
    EXPECT_EQ(check.outcome, UpdateCheck::Outcome::failed);
    EXPECT_EQ(check.error, "the feed address must use https");
}

TEST_F(UpdaterTest, automaticChecksPersistAndDriveTheSchedule) {
    {
        auto updater = makeUpdater("");
        // Automatic checks are on when the settings hold no choice, and the timer runs even
        // without a feed.
        EXPECT_TRUE(updater->checksAutomatically());
        EXPECT_TRUE(updater->schedule().isActive());
        QSignalSpy changed(updater.get(), &Updater::checksAutomaticallyChanged);
        updater->setChecksAutomatically(false);
        // Setting the same value again sends no second signal.
        updater->setChecksAutomatically(false);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_FALSE(updater->schedule().isActive());
    }
    // The first updater is gone by now, so the choice can only have come from the settings.
    auto restarted = makeUpdater("");
    EXPECT_FALSE(restarted->checksAutomatically());
    EXPECT_FALSE(restarted->schedule().isActive());
    restarted->setChecksAutomatically(true);
    EXPECT_TRUE(restarted->schedule().isActive());
}

} // namespace
} // namespace fw
