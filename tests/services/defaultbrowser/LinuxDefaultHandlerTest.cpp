/*
 * Runs LinuxDefaultHandler, with DefaultBrowser on top of it, against real desktop entries and a
 * mimeapps.list inside a temporary home. The helpers write entries below that home and read the
 * list back from it. The home is shared by the tests of the process, so files left by one test are
 * visible to the next.
 */
#include "platform/linux/LinuxDefaultHandler.h"

#include "services/defaultbrowser/DefaultBrowser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace fw {
namespace {

// GIO reads the XDG folders once per process, so the temporary home is set up before any test runs.
QTemporaryDir* home() {
    // The first call builds the folder and sets the environment; later calls return the same
    // folder, which is removed when the process ends.
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto made = std::make_unique<QTemporaryDir>();
        const QString root = made->path();
        for (const char* sub : {"config", "data/applications", "system"}) QDir(root).mkpath(sub);
        qputenv("HOME", root.toUtf8());
        qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
        // Both system paths lead to an empty folder, so browsers and defaults of the machine
        // running the tests cannot leak in.
        qputenv("XDG_DATA_DIRS", (root + "/system").toUtf8());
        qputenv("XDG_CONFIG_DIRS", (root + "/system").toUtf8());
        // With a desktop named here, GIO would also consult that desktop's own mimeapps.list
        // variant.
        qunsetenv("XDG_CURRENT_DESKTOP");
        return made;
    }();
    return dir.get();
}
// A namespace-scope initialiser runs before main starts the tests, which gives the early setup
// that GIO needs.
const bool homeReady = home() != nullptr;

// A failed ASSERT returns from this helper but not from the test that called it, and it needs a
// void function.
void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

void installEntry(const QString& id, const QByteArray& name) {
    writeFile(home()->path() + "/data/applications/" + id + ".desktop",
              "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=/bin/true %u\n" +
                  "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
}

// A missing list reads as empty, so the contains checks fail instead of the helper.
QByteArray mimeapps() {
    QFile file(home()->path() + "/config/mimeapps.list");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(LinuxDefaultHandler, becomesTheDefaultThroughMimeappsList) {
    ASSERT_TRUE(homeReady);
    installEntry("app.forkwright.Forkwright", "Forkwright");
    installEntry("firefox-esr", "Firefox ESR");
    writeFile(home()->path() + "/config/mimeapps.list",
              "[Default Applications]\nx-scheme-handler/https=firefox-esr.desktop\n");

    LinuxDefaultHandler handler;
    // No id is passed, so the built-in one has to match the entry installed above.
    DefaultBrowser browser(handler);
    EXPECT_FALSE(browser.isDefault());
    EXPECT_EQ(browser.currentName(), QString("Firefox ESR"));

    browser.makeDefault();

    EXPECT_TRUE(browser.isDefault());
    EXPECT_EQ(browser.currentName(), QString("Forkwright"));
    const QByteArray list = mimeapps();
    // The list began with an https line alone, so finding http as well shows that both schemes
    // were written.
    EXPECT_TRUE(list.contains("x-scheme-handler/http=app.forkwright.Forkwright.desktop")) << list.data();
    EXPECT_TRUE(list.contains("x-scheme-handler/https=app.forkwright.Forkwright.desktop")) << list.data();
}

TEST(LinuxDefaultHandler, refusesAnEntryThatIsNotInstalled) {
    LinuxDefaultHandler handler;
    EXPECT_FALSE(handler.setHandler("https", "not.installed.Anywhere"));
    const auto current = handler.handlerFor("https");
    // Having another handler is fine here, since an earlier test may have left a default in the
    // shared home.
    EXPECT_TRUE(!current || current->desktopId != "not.installed.Anywhere");
}

} // namespace
} // namespace fw
