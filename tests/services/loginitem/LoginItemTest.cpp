/*
 * Switches a login item on and off against files in a temporary folder and checks the autostart
 * file, the reported state, the messages and the change signals. Each test gets its paths from
 * `setup`, may put an obstacle in the way of the autostart file, and then builds the item.
 * Failures are provoked with real files and folders in the wrong place, so they come from the file
 * system itself.
 */
#include "services/loginitem/LoginItem.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fw {
namespace {

class LoginItemTest : public testing::Test {
protected:
    QTemporaryDir dir;

    // Writes the installed entry anew and returns paths inside the temporary folder. It uses
    // EXPECT because googletest's ASSERT macros work only in functions that return void.
    LoginItemSetup setup(bool installed = true) {
        const QString installedEntry = dir.filePath("forkwright.desktop");
        QFile file(installedEntry);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Forkwright\nExec=forkwright %U\n");
        // The folder config/autostart does not exist yet, so switching on has to create it.
        return {dir.filePath("config/autostart/app.forkwright.Forkwright.desktop"), installedEntry,
                "/usr/bin/forkwright", installed};
    }

    // A file that cannot be opened gives empty content, so a missing entry fails the check on its
    // text.
    QByteArray written(const LoginItemSetup& s) {
        QFile file(s.autostartFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(LoginItemTest, turningOnWritesTheEntryAndOffRemovesIt) {
    const LoginItemSetup s = setup();
    LoginItem item(s);
    QSignalSpy changed(&item, &LoginItem::isEnabledChanged);
    EXPECT_FALSE(item.isEnabled());

    item.setEnabled(true);
    EXPECT_TRUE(item.isEnabled());
    EXPECT_FALSE(item.errorMessage());
    // The command comes from the installed entry, `forkwright %U`, and not from the program path
    // in the setup.
    EXPECT_TRUE(written(s).contains("Exec=forkwright --at-login %U")) << written(s).data();

    item.setEnabled(false);
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(QFile::exists(s.autostartFile));
    // One signal for switching on and one for switching off.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(item.needsApproval());
}

TEST_F(LoginItemTest, refreshPicksUpChangesMadeElsewhere) {
    const LoginItemSetup s = setup();
    LoginItem item(s);
    LoginItem other(s);
    other.setEnabled(true);
    // The item keeps the state it last read; a change made through another object shows only after
    // `refresh`.
    EXPECT_FALSE(item.isEnabled());
    item.refresh();
    EXPECT_TRUE(item.isEnabled());
}

TEST_F(LoginItemTest, failedTurnOnSaysSoAndTheNextAttemptClearsIt) {
    LoginItemSetup s = setup();
    // A file where the autostart folder should be: the folder cannot be made.
    QFile blocker(dir.filePath("blocked"));
    // Opening it for writing creates the file, which is all that is needed. As a plain file it
    // cannot hold the folder `autostart`.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    s.autostartFile = dir.filePath("blocked/autostart/app.forkwright.Forkwright.desktop");
    LoginItem item(s);
    QSignalSpy messages(&item, &LoginItem::errorMessageChanged);

    item.setEnabled(true);
    EXPECT_EQ(item.errorMessage(), QString("The system didn't allow this."));
    EXPECT_FALSE(item.isEnabled());

    item.setEnabled(true);
    // The first attempt signals once. The second signals twice, because the old message is cleared
    // before the new failure sets the same text again; without the clearing, a listener would not
    // notice the repeated failure.
    EXPECT_EQ(messages.count(), 3) << "set, cleared, set again";
    EXPECT_EQ(item.errorMessage(), QString("The system didn't allow this."));
}

TEST_F(LoginItemTest, failedTurnOffSaysSo) {
    LoginItemSetup s = setup();
    // A non-empty folder in the entry's place cannot be removed as a file.
    ASSERT_TRUE(QDir().mkpath(s.autostartFile + "/inside"));
    LoginItem item(s);
    item.setEnabled(false);
    EXPECT_EQ(item.errorMessage(), QString("The system couldn't turn this off."));
}

TEST_F(LoginItemTest, notInstalledWritesNothing) {
    // With `installed` false, switching on is refused before anything is written, although the
    // folder could be created. The message is the same as for a failed write.
    const LoginItemSetup s = setup(false);
    LoginItem item(s);
    EXPECT_FALSE(item.isInstalled());
    item.setEnabled(true);
    EXPECT_FALSE(QFile::exists(s.autostartFile));
    EXPECT_EQ(item.errorMessage(), QString("The system didn't allow this."));
}

TEST_F(LoginItemTest, successClearsAnEarlierError) {
    LoginItemSetup s = setup();
    ASSERT_TRUE(QDir().mkpath(s.autostartFile + "/inside"));
    LoginItem item(s);
    item.setEnabled(false);
    ASSERT_TRUE(item.errorMessage());
    // Takes the obstacle away but leaves the autostart folder above it, so the next write can
    // succeed.
    ASSERT_TRUE(QDir(s.autostartFile).removeRecursively());
    item.setEnabled(true);
    // Success has to remove the message of the failed switch-off, even though it came from the
    // opposite action.
    EXPECT_FALSE(item.errorMessage());
    EXPECT_TRUE(item.isEnabled());
}

} // namespace
} // namespace fw
