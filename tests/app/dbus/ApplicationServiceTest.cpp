#include "app/dbus/ApplicationService.h"

#include "support/SessionBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace fw {
namespace {

QString frontProgram() { return QString::fromUtf8(std::getenv("FW_BINARY_DIR")) + "/src/app/forkwright"; }

class ApplicationServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bus_.isRunning()) GTEST_SKIP() << "dbus-daemon is not available";
    }
    static QDBusConnection connect(const QString& name) {
        return QDBusConnection::connectToBus(QString::fromUtf8(std::getenv("DBUS_SESSION_BUS_ADDRESS")),
                                             name);
    }
    void TearDown() override {
        for (const QString& name : {QStringLiteral("first"), QStringLiteral("second")})
            QDBusConnection::disconnectFromBus(name);
    }
    test::SessionBus bus_;
};

TEST_F(ApplicationServiceTest, OnlyOneProcessHoldsTheName) {
    ApplicationService first;
    ApplicationService second;
    EXPECT_TRUE(first.claim(connect("first")));
    EXPECT_FALSE(second.claim(connect("second")));
}

TEST_F(ApplicationServiceTest, FrontProgramHandsLinksOverWithItsProcessId) {
    ApplicationService service;
    ASSERT_TRUE(service.claim(connect("first")));
    QSignalSpy received(&service, &ApplicationService::linksReceived);

    QProcess front;
    front.start(frontProgram(), {"https://example.org/a?x=1&y=2", "HTTP://Example.org/B"});
    ASSERT_TRUE(front.waitForStarted());
    const qint64 frontPid = front.processId();
    ASSERT_TRUE(received.wait(10000));
    ASSERT_TRUE(front.waitForFinished(10000));
    EXPECT_EQ(front.exitCode(), 0) << front.readAllStandardError().toStdString();

    const QList<QVariant> call = received.takeFirst();
    EXPECT_EQ(call.at(0).toStringList(),
              QStringList({"https://example.org/a?x=1&y=2", "HTTP://Example.org/B"}));
    const auto pid = call.at(1).value<std::optional<qint64>>();
    ASSERT_TRUE(pid.has_value());
    EXPECT_EQ(*pid, frontPid);
}

TEST_F(ApplicationServiceTest, FrontProgramMapsFlagsToActions) {
    ApplicationService service;
    ASSERT_TRUE(service.claim(connect("first")));
    QSignalSpy actions(&service, &ApplicationService::actionRequested);
    QSignalSpy activations(&service, &ApplicationService::activated);

    for (const QStringList& args : {QStringList{"--settings"}, QStringList{"--test-link"}, QStringList{}}) {
        QProcess front;
        front.start(frontProgram(), args);
        ASSERT_TRUE(front.waitForStarted());
        while (front.state() != QProcess::NotRunning) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            front.waitForFinished(10);
        }
        EXPECT_EQ(front.exitCode(), 0);
    }
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions.at(0).at(0).toString(), "settings");
    EXPECT_EQ(actions.at(1).at(0).toString(), "test-link");
    EXPECT_EQ(activations.size(), 1);
}

} // namespace
} // namespace fw
