// The programs as a user runs them from a terminal: a word that is neither a link nor a command
// is refused at once, with no display and no session bus to fall back on.
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fw {
namespace {

struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// The front program, as installed beside the full one, in a bare environment.
Outcome runForkwright(const QStringList& args) {
    const QTemporaryDir home;
    QProcessEnvironment env;
    env.insert("PATH", qEnvironmentVariable("PATH"));
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(home.path());
    process.start(qEnvironmentVariable("FW_BINARY_DIR") + "/src/app/forkwright", args);
    // Generous on a busy machine; a refused word returns in milliseconds.
    if (!process.waitForFinished(120000)) process.kill();
    Outcome run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(RefusedWords, MistypedCommandGetsTheClosestCommandAndHelp) {
    const Outcome run = runForkwright({"shwo-browsers"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "forkwright: unknown command \"shwo-browsers\"\n"
                       "Did you mean \"forkwright browsers\"?\n"
                       "Run \"forkwright --help\" to see every command.\n");
}

TEST(RefusedWords, WordWithoutAnyCloseCommandStillPointsToHelp) {
    const Outcome run = runForkwright({"zzz\x1b[31m"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "forkwright: unknown command \"zzz\\u001B[31m\"\n"
                       "Run \"forkwright --help\" to see every command.\n");
}

TEST(RefusedWords, GroupWordAloneListsItsCommands) {
    // A group's word without one of its commands names what it offers, and --help asks for that.
    const Outcome bare = runForkwright({"rules"});
    EXPECT_EQ(bare.status, 2);
    EXPECT_TRUE(bare.err.startsWith("forkwright rules: a command is needed\nusage:\n  forkwright rules list"))
        << bare.err.toStdString();
    const Outcome wrong = runForkwright({"config", "chek"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, "forkwright config: unknown command \"chek\"\nusage:\n"
                         "  forkwright config check [FILE]\n");
    const Outcome help = runForkwright({"rules", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.contains("  forkwright rules add ")) << help.out.toStdString();
}

TEST(RefusedWords, LinkOfAnotherSchemeIsRefused) {
    const Outcome run = runForkwright({"mailto:me@example.org"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(
        run.err.startsWith("forkwright: cannot open \"mailto:me@example.org\": only http, https and file "
                           "links are opened\n"))
        << run.err.toStdString();
}

TEST(RefusedWords, OneBadWordAfterALinkRefusesTheWholeCall) {
    const Outcome run = runForkwright({"https://example.org/", "shwo"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(
        run.err.startsWith("forkwright: cannot open \"shwo\": not an http, https or file link, nor an "
                           "existing file\n"))
        << run.err.toStdString();
}

TEST(RefusedWords, VersionComesFromTheProject) {
    const Outcome run = runForkwright({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QString("forkwright ") + FW_PROJECT_VERSION + "\n");
}

} // namespace
} // namespace fw
