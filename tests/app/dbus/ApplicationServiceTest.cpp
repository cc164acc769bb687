/*
 * Runs the built front program as a child process against a session bus and checks what an
 * ApplicationService claimed in the test process receives from it. A test claims the name on a
 * named connection, starts the front program, then lets this process's event loop turn so that the
 * call can arrive and be answered. Links, caller process id and platform data come back as the
 * three arguments of linksReceived, while flags and bare starts raise other signals. The remaining
 * tests leave the name free or unanswered and watch which program the front program runs instead.
 */
#include "app/dbus/ApplicationService.h"

#include "support/SessionBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace fw {
namespace {

// Both this path and the bus address come from the environment. Without FW_BINARY_DIR the path
// would begin at the root and the child would not start.
QString frontProgram() { return QString::fromUtf8(std::getenv("FW_BINARY_DIR")) + "/src/app/forkwright"; }

// Google Test builds a new fixture for each test, so every test has its own bus and no name
// claimed earlier is still held.
class ApplicationServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bus_.isRunning()) GTEST_SKIP() << "dbus-daemon is not available";
    }
    // The connection name matters: Qt returns the existing connection for a name it already knows.
    // Two different names therefore give two separate bus peers, which lets one process play both
    // rivals for the service name.
    static QDBusConnection connect(const QString& name) {
        return QDBusConnection::connectToBus(QString::fromUtf8(std::getenv("DBUS_SESSION_BUS_ADDRESS")),
                                             name);
    }
    // Qt keeps named connections for the whole process. Left in place, "first" would still mean
    // this test's bus when the next test asks for it. This runs before bus_ is destroyed, and a
    // name that was never connected is ignored.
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
    // Read while the child runs, because QProcess reports 0 once it has finished.
    const qint64 frontPid = front.processId();
    // Waiting for the signal comes before waiting for the exit. The service lives in this process
    // and is served by this event loop, which waitForFinished does not run, so the other order
    // would leave the front program waiting for its answer.
    ASSERT_TRUE(received.wait(10000));
    ASSERT_TRUE(front.waitForFinished(10000));
    EXPECT_EQ(front.exitCode(), 0) << front.readAllStandardError().toStdString();

    const QList<QVariant> call = received.takeFirst();
    // The links must arrive as typed: the query keeps its "&" and the capitals in scheme and host
    // are not normalised.
    EXPECT_EQ(call.at(0).toStringList(),
              QStringList({"https://example.org/a?x=1&y=2", "HTTP://Example.org/B"}));
    const auto pid = call.at(1).value<std::optional<qint64>>();
    ASSERT_TRUE(pid.has_value());
    EXPECT_EQ(*pid, frontPid);
}

TEST_F(ApplicationServiceTest, FrontProgramPassesTheActivationTokenOn) {
    ApplicationService service;
    ASSERT_TRUE(service.claim(connect("first")));
    QSignalSpy received(&service, &ApplicationService::linksReceived);

    QProcess front;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Two different values, so that a mix-up between the two keys of the platform data would show.
    environment.insert("XDG_ACTIVATION_TOKEN", "token-1");
    environment.insert("DESKTOP_STARTUP_ID", "startup-2");
    front.setProcessEnvironment(environment);
    front.start(frontProgram(), {"https://example.org/"});
    ASSERT_TRUE(received.wait(10000));
    ASSERT_TRUE(front.waitForFinished(10000));
    const QVariantMap platformData = received.takeFirst().at(2).toMap();
    EXPECT_EQ(platformData.value("activation-token").toString(), "token-1");
    EXPECT_EQ(platformData.value("desktop-startup-id").toString(), "startup-2");
}

// The front program runs `program` (a stand-in for the full one) in its place when no instance
// takes the links; the stand-in writes its arguments to standard output.
struct FrontRun {
    int exitCode = -1;
    QString out;
    QString err;
};

FrontRun runFront(const QStringList& args) {
    QProcess front;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // echo prints its arguments and a newline, which is trimmed below. An output equal to the link
    // thus proves both that the program was run and that it got the link.
    environment.insert("FORKWRIGHT_PROGRAM", "/bin/echo");
    front.setProcessEnvironment(environment);
    front.start(frontProgram(), args);
    // Events keep flowing so a name held in this process can answer (or fail to).
    while (front.state() != QProcess::NotRunning) {
        // The two short waits alternate until the child ends. If it never started, the state is
        // already NotRunning and the output stays empty.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        front.waitForFinished(10);
    }
    return {front.exitCode(), QString::fromUtf8(front.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(front.readAllStandardError())};
}

TEST_F(ApplicationServiceTest, FrontProgramRunsTheFullProgramWhenNoInstanceHoldsTheName) {
    const FrontRun run = runFront({"https://example.org/a"});
    EXPECT_EQ(run.out, "https://example.org/a");
    // No instance is no fault: nothing is said about it.
    EXPECT_EQ(run.err, "");
}

TEST_F(ApplicationServiceTest, FrontProgramSaysSoWhenTheNameHolderDoesNotAnswer) {
    // The name is taken, but no object answers at Forkwright's path.
    QDBusConnection silent = connect("first");
    // Owning the name without registering an object makes the call fail at the holder, which is a
    // different case from a name nobody owns: here the user is told.
    ASSERT_TRUE(silent.registerService("app.forkwright.Forkwright"));
    const FrontRun run = runFront({"https://example.org/a"});
    EXPECT_TRUE(run.err.startsWith("forkwright: the running instance did not answer: "))
        << run.err.toStdString();
    // The link is not lost: the full program gets it.
    EXPECT_EQ(run.out, "https://example.org/a");
}

// Not a fixture test, since the fixture would start its bus before XDG_DATA_HOME could be changed.
TEST(FrontProgram, NeverHasTheBusStartAnInstance) {
    // A bus that could start Forkwright on demand: the front program must not ask it to.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString started = data.filePath("started");
    QDir().mkpath(data.filePath("dbus-1/services"));
    QFile service(data.filePath("dbus-1/services/app.forkwright.Forkwright.service"));
    ASSERT_TRUE(service.open(QIODevice::WriteOnly));
    // Starting the service would create the marker file, so the file's existence tells whether the
    // bus was asked to start anything.
    service.write(
        ("[D-BUS Service]\nName=app.forkwright.Forkwright\nExec=/bin/touch " + started + "\n").toUtf8());
    service.close();
    // Asked separately because qgetenv gives an empty value both for an unset variable and for an
    // empty one, and the two are restored differently.
    const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    // The daemon takes its service directories from the environment it starts with, so the
    // variable is needed only around this line. It is put back before the possible skip, so later
    // tests do not inherit it.
    test::SessionBus bus;
    if (hadDataHome)
        qputenv("XDG_DATA_HOME", previous);
    else
        qunsetenv("XDG_DATA_HOME");
    if (!bus.isRunning()) GTEST_SKIP() << "dbus-daemon is not available";

    const FrontRun run = runFront({"https://example.org/a"});
    EXPECT_EQ(run.out, "https://example.org/a");
    // A started service runs on its own and could touch the file after the front program has
    // ended; checking at once might miss it.
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(started));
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
    // Each run ends before the next begins, so the order of the actions is fixed. Exactly two
    // actions and one activation also show that a flag does not activate as well, and that the
    // bare start requests no action.
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions.at(0).at(0).toString(), "settings");
    EXPECT_EQ(actions.at(1).at(0).toString(), "test-link");
    EXPECT_EQ(activations.size(), 1);
}

} // namespace
} // namespace fw
