#pragma once

#include "app/shell/StartOptions.h"
#include "core/intake/LinkIntake.h"
#include "core/intake/LinkPresenter.h"
#include "core/intake/RoutingConfig.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;

namespace fw {

class BrowserDiscovery;
class ConfigStore;
class DefaultBrowser;
class Launcher;
class LinkSourceDetector;
class LoginItem;
class PickerController;
class Platform;
class SettingsWindowController;
class StatusItem;
class Updater;

// The running program: owns the long-lived services (each made on first use), the tray item,
// and the road of every delivered link from intake to picker or browser.
class AppDelegate final : public QObject, private RoutingConfig, private LinkPresenter {
    Q_OBJECT
public:
    AppDelegate(Platform& platform, QSettings& settings, StartOptions options, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Start-up, once the event loop runs: tray item, update hook, and the settings window unless
    // started at login, by a link, or after an update.
    void start();

    // An open request: the links share one source (found from `senderPid` when known) and one
    // Alt state.
    void openLinks(const QStringList& urls, std::optional<qint64> senderPid);
    // The program was started again while running: show the settings window.
    void reopen();
    // "settings" and "test-link" requests.
    void runAction(const QString& action);

    void openSettings();
    void openTestLinkFromMenu();
    void openTestLinkFromSettings();
    void checkForUpdates();

    bool receivedLinkAtLaunch() const { return linkDelivered_ || intake_.receivedLinkAtLaunch(); }

    ConfigStore& store();
    DefaultBrowser& defaultBrowser();
    LoginItem& loginItem();
    Updater& updater();
    SettingsWindowController& settings();
    PickerController& picker();

private:
    // RoutingConfig
    const AppConfig& config() const override;
    const RuleIndex* ruleIndex() const override;
    std::optional<Entry> entry(const std::string& id) const override;
    // LinkPresenter: the picker is made only when a link first needs it.
    void present(const IncomingLink& link, const std::optional<std::string>& preselectedID,
                 const std::optional<std::string>& message) override;
    void open(const IncomingLink& link, const Entry& entry, bool newWindow) override;

    LinkSourceDetector& linkSource();
    Launcher& launcher();
    void updateStatusItem();

    Platform& platform_;
    QSettings& settings_;
    StartOptions options_;
    LinkIntake intake_;
    bool linkDelivered_ = false;
    mutable std::optional<RuleIndex> ruleIndex_;
    mutable bool rulesMayHaveChanged_ = false;

    std::unique_ptr<BrowserDiscovery> discovery_;
    std::unique_ptr<ConfigStore> store_;
    std::unique_ptr<DefaultBrowser> defaultBrowser_;
    std::unique_ptr<LoginItem> loginItem_;
    std::unique_ptr<Updater> updater_;
    std::unique_ptr<SettingsWindowController> settingsWindow_;
    std::unique_ptr<Launcher> launcher_;
    std::unique_ptr<LinkSourceDetector> linkSource_;
    std::unique_ptr<PickerController> picker_;
    std::unique_ptr<StatusItem> statusItem_;
};

} // namespace fw
