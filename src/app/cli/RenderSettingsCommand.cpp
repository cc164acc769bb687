/*
 * Draws the settings window into a PNG without putting it on a screen. Arguments are checked
 * before the application object exists, so a usage mistake throws UsageError early. After that the
 * services are built ahead of the view that uses them, the configuration is loaded, and the view
 * is shown, grabbed and written. The exit status is 1 when the configuration does not load, and
 * otherwise whatever writePng returns.
 */
#include "app/cli/ArgParser.h"
#include "app/cli/Commands.h"
#include "app/cli/ConfigPath.h"
#include "app/cli/OffscreenApplication.h"
#include "gui/settings/SettingsView.h"
#include "gui/settings/SettingsWindowController.h"
#include "gui/theme/Fonts.h"
#include "platform/linux/LinuxDefaultHandler.h"
#include "services/defaultbrowser/DefaultBrowser.h"
#include "services/loginitem/LoginItem.h"
#include "services/store/ConfigStore.h"
#include "services/updater/Updater.h"

#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace fw::cli {

namespace {

int render(const Args& args, Io& io) {
    const ArgParser parser(args, {}, {"--out", "--page", "--config"});
    parser.expectPositionals(0, 0);
    const auto out = parser.value("--out");
    if (!out) throw UsageError{"--out FILE.png is required"};
    const auto page = settingsPageNamed(QString::fromStdString(parser.value("--page").value_or("browsers")));
    if (!page) throw UsageError{"--page must be browsers, appearance or rules"};

    // Qt needs the application object before widgets or pixmaps exist. Declared ahead of the
    // services and the view, it is also destroyed after them.
    const std::unique_ptr<QApplication> app = offscreenApplication();
    Fonts::load();

    // The system's real state: the default handler, the autostart entry, the update setting.
    LinuxDefaultHandler handler;
    DefaultBrowser defaultBrowser(handler);
    LoginItem loginItem(LoginItemSetup::forThisProgram());
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Forkwright", "Forkwright");
    Updater updater(settings, QString());
    // The pages show the configuration through a store of their own in a scratch folder, so
    // drawing never writes the user's file.
    const LoadedConfig loaded = loadConfig(parser.value("--config"));
    if (!loaded.config) {
        io.err << loaded.error << '\n';
        return 1;
    }
    // Declared before the store so that the folder is deleted only after the store is gone.
    QTemporaryDir scratch;
    // The scan callback returns an empty BrowserScan, so installed browsers are not looked up for
    // the drawing.
    ConfigStore store(scratch.path(), StoreServices{[] { return BrowserScan{}; }});
    store.setConfig(*loaded.config);
    SettingsView view(SettingsServices{&store, defaultBrowser, loginItem, updater});
    view.setPage(*page);
    view.resize(SettingsWindowController::firstSize);
    // Must be set before show(): the widget then goes through normal showing and layout, but no
    // window appears.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();

    return writePng(view.grab().toImage(), *out, io);
}

} // namespace

Command renderSettingsCommand() {
    return {"render-settings", "--out FILE.png [--page browsers|appearance|rules] [--config FILE]",
            "draw the settings window at its first size as a PNG, with this system's state", render};
}

} // namespace fw::cli
