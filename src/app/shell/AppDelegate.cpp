/*
 * Makes the program's services on first use and carries each link from a request to the picker.
 * openLinks notes the source and the Alt state at once and gives the links to intake_ on a later
 * turn of the event loop. intake_ knows this object as its configuration (config, ruleIndex,
 * entry) and as its presenter (present, open), and both presenter calls go on to the picker.
 * Accessors call one another, so asking for the settings window or the picker also makes the
 * store. Links from the command line must reach openLinks before start() runs, or the settings
 * window opens as well.
 */
#include "app/shell/AppDelegate.h"

#include "app/shell/ProgramInfo.h"
#include "app/tray/StatusItem.h"
#include "gui/picker/PickerController.h"
#include "gui/settings/SettingsWindowController.h"
#include "platform/api/AppRegistry.h"
#include "platform/api/ColorScheme.h"
#include "platform/api/Platform.h"
#include "platform/api/Workspace.h"
#include "services/defaultbrowser/DefaultBrowser.h"
#include "services/discovery/BrowserDiscovery.h"
#include "services/launcher/Launcher.h"
#include "services/linksource/LinkSourceDetector.h"
#include "services/loginitem/LoginItem.h"
#include "services/store/ConfigStore.h"
#include "services/store/ConfigWatcher.h"
#include "services/updater/Updater.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

namespace fw {

namespace {

Q_LOGGING_CATEGORY(startLog, "forkwright.start")

constexpr const char* relaunchingAfterUpdateKey = "relaunchingAfterUpdate";

} // namespace

// intake_ gets this object twice, once for each private base. Bases are built before members, so
// both references are already good, but the services are still null and get made on demand.
AppDelegate::AppDelegate(Platform& platform, QSettings& settings, StartOptions options, QObject* parent)
    : QObject(parent)
    , platform_(platform)
    , settings_(settings)
    , options_(std::move(options))
    , intake_(*this, *this) {}

// Defined here because the header only declares the service types, and unique_ptr needs them
// complete to delete them. Members go in reverse order of declaration: the picker and the settings
// window before the store they use, and the store before the discovery its scan calls. Keep that
// order when adding a member.
AppDelegate::~AppDelegate() = default;

void AppDelegate::start() {
    // Ask the desktop for its light or dark choice now, so the first picker has the answer.
    platform_.colorScheme();
    statusItem_ = std::make_unique<StatusItem>();
    connect(statusItem_.get(), &StatusItem::settingsRequested, this, &AppDelegate::openSettings);
    connect(statusItem_.get(), &StatusItem::testLinkRequested, this, &AppDelegate::openTestLinkFromMenu);
    connect(statusItem_.get(), &StatusItem::checkForUpdatesRequested, this, &AppDelegate::checkForUpdates);
    connect(statusItem_.get(), &StatusItem::quitRequested, qApp, &QApplication::quit);
    qCDebug(startLog, "status item ready");
    // The update service tells the tray when a version is pending.
    updater().onPendingVersionChange = [this] { updateStatusItem(); };
    if (options_.atLogin) return;
    // Started by the bus for a request: that request (a link, or a re-open) decides what shows.
    if (options_.dbusService) return;
    const bool relaunching = settings_.value(relaunchingAfterUpdateKey, false).toBool();
    // Removed as soon as it is read, so one update keeps the settings window closed for one start
    // only.
    settings_.remove(relaunchingAfterUpdateKey);
    // --settings opens the window just after this; opening it here too would scan twice.
    if (!receivedLinkAtLaunch() && !relaunching && !options_.showSettings) openSettings();
}

void AppDelegate::openLinks(const QStringList& urls, std::optional<qint64> senderPid) {
    std::vector<std::string> links;
    links.reserve(static_cast<std::size_t>(urls.size()));
    for (const QString& url : urls) links.push_back(url.toStdString());
    std::optional<std::int32_t> sender;
    if (senderPid) sender = static_cast<std::int32_t>(*senderPid);
    // Source and Alt are read now, while the sender still waits for the answer; routing and
    // launching follow on the next turn of the event loop so the sender is answered at once.
    const LinkSource source = linkSource().current(sender);
    const bool altHeld = platform_.workspace().isAltHeld();
    // Set here and not in the deferred call, so that start() knows of the link even if it runs
    // before the intake has it.
    linkDelivered_ = true;
    // The closure owns the links, since `urls` may be gone by then. With `this` as context, Qt
    // drops the call if the delegate is destroyed first.
    QTimer::singleShot(
        0, this, [this, links = std::move(links), source, altHeld] { intake_.open(links, source, altHeld); });
}

void AppDelegate::reopen() { openSettings(); }

// An action with any other name is ignored.
void AppDelegate::runAction(const QString& action) {
    if (action == QLatin1String("settings"))
        openSettings();
    else if (action == QLatin1String("test-link"))
        openTestLinkFromMenu();
    else if (action == QLatin1String("make-default"))
        defaultBrowser().makeDefault();
}

void AppDelegate::openSettings() {
    // A store made for this window has just scanned the browsers; the window need not again.
    const bool storeIsNew = !store_;
    // settings() makes the store when there is none, which is why the flag is taken before this
    // call. The first opening with no store passes false; later ones pass true.
    settings().show(!storeIsNew);
}

// No process is named here, so the detector has to find the source itself; the settings window's
// test link names this process instead.
void AppDelegate::openTestLinkFromMenu() { intake_.openTestLinkFromMenu(linkSource().current()); }

void AppDelegate::openTestLinkFromSettings() {
    intake_.openTestLinkFromSettings(static_cast<std::int32_t>(getpid()));
}

void AppDelegate::checkForUpdates() {
    // The settings controller presents the answer, so it must exist before the check ends.
    settings();
    updater().checkForUpdates();
}

// Makes the store together with the discovery it scans with, so whoever calls first pays for both.
// Reading the configuration through config() or entry() counts as such a call.
ConfigStore& AppDelegate::store() {
    if (!store_) {
        // Made before the store, whose scan callback uses discovery_ without a null check.
        discovery_ =
            std::make_unique<BrowserDiscovery>(platform_.apps(), homeDirectory(), configHomeSetting());
        store_ = std::make_unique<ConfigStore>(
            QString::fromStdString(configDirectory()),
            StoreServices{[this] { return discovery_->scan(); }, &platform_.dialogs(), &platform_.apps()});
        // Only marks the rule index as possibly stale; ruleIndex() compares the rules when it is
        // next asked.
        connect(store_.get(), &ConfigStore::configChanged, this, [this] { rulesMayHaveChanged_ = true; });
        // Edits made outside (rules commands, a text editor) reach the running program; owned by the store.
        new ConfigWatcher(*store_, store_.get());
    }
    return *store_;
}

DefaultBrowser& AppDelegate::defaultBrowser() {
    if (!defaultBrowser_) defaultBrowser_ = std::make_unique<DefaultBrowser>(platform_.defaultHandler());
    return *defaultBrowser_;
}

LoginItem& AppDelegate::loginItem() {
    if (!loginItem_) loginItem_ = std::make_unique<LoginItem>(LoginItemSetup::forThisProgram());
    return *loginItem_;
}

Updater& AppDelegate::updater() {
    if (!updater_) {
        updater_ = std::make_unique<Updater>(settings_, QString::fromLatin1(programVersion));
        // Looks at settingsWindow_ itself instead of calling settings(), so that asking about
        // focus never creates the window. settings() also needs the updater, and the updater can
        // thus exist before any window does.
        updater_->isInFocus = [this] {
            return settingsWindow_ && settingsWindow_->window() &&
                   settingsWindow_->window()->isActiveWindow();
        };
    }
    return *updater_;
}

SettingsWindowController& AppDelegate::settings() {
    if (!settingsWindow_) {
        // Filling this in makes the store, the default browser, the login item and the updater if
        // they do not exist yet.
        SettingsServices services{
            &store(),  defaultBrowser(), loginItem(), updater(), [this] { openTestLinkFromSettings(); },
            &platform_};
        // Looks up discovery_ at each call and answers nothing when there is none.
        services.profileFolder = [this](const InstalledApp& app) {
            return discovery_ ? discovery_->profileFolder(app) : std::nullopt;
        };
        settingsWindow_ = std::make_unique<SettingsWindowController>(services, settings_);
        settingsWindow_->currentVersion = QString::fromLatin1(programVersion);
        settingsWindow_->onQuit = [] { QApplication::quit(); };
        settingsWindow_->openUrl = [this](const QUrl& url) {
            platform_.workspace().openAddress(url.toString().toStdString());
        };
    }
    return *settingsWindow_;
}

PickerController& AppDelegate::picker() {
    if (!picker_) {
        Workspace& workspace = platform_.workspace();
        // Time, focus, Shift and dark mode are passed as functions, so each is read when the
        // picker asks and not frozen when the picker is made. The store, launcher and platform
        // services have to outlive the picker.
        PickerController::Services services{
            store(),
            launcher(),
            workspace,
            platform_.clipboard(),
            timerScheduler(),
            [] { return std::chrono::steady_clock::now(); },
            [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; },
            [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); },
            [&scheme = platform_.colorScheme()] { return scheme.isDark(); }};
        picker_ = std::make_unique<PickerController>(std::move(services), [this] { openSettings(); });
    }
    return *picker_;
}

LinkSourceDetector& AppDelegate::linkSource() {
    if (!linkSource_)
        linkSource_ = std::make_unique<LinkSourceDetector>(platform_.workspace(), std::string(ownAppID),
                                                           static_cast<std::int32_t>(getpid()));
    return *linkSource_;
}

Launcher& AppDelegate::launcher() {
    if (!launcher_) launcher_ = std::make_unique<Launcher>(platform_.workspace());
    return *launcher_;
}

// The interface is const, but a first read may have to make the store. The cast is allowed because
// the delegate itself is not a const object.
const AppConfig& AppDelegate::config() const { return const_cast<AppDelegate*>(this)->store().config(); }

// Never returns null: the first call builds the index. The pointer leads into ruleIndex_, and a
// rebuild replaces that object, so callers must not keep it across configuration changes.
const RuleIndex* AppDelegate::ruleIndex() const {
    const std::vector<Rule>& rules = config().rules;
    // Rebuilt only when the rules themselves changed, not for every change of the configuration.
    if (!ruleIndex_ || (rulesMayHaveChanged_ && ruleIndex_->rules() != rules)) ruleIndex_.emplace(rules);
    // Cleared even when the rules turned out equal. After a change to some other setting, one call
    // compares the lists and keeps the index, and the calls after it skip the comparison.
    rulesMayHaveChanged_ = false;
    return &*ruleIndex_;
}

std::optional<Entry> AppDelegate::entry(const std::string& id) const {
    return const_cast<AppDelegate*>(this)->store().entry(id);
}

void AppDelegate::present(const IncomingLink& link, const std::optional<std::string>& preselectedID,
                          const std::optional<std::string>& message) {
    picker().present(link, preselectedID, message);
}

void AppDelegate::open(const IncomingLink& link, const Entry& entry, bool newWindow) {
    picker().open(link, entry, newWindow);
}

// Reads the pending version from the updater each time, so the hook set in start() needs no
// argument.
void AppDelegate::updateStatusItem() {
    if (statusItem_) statusItem_->updateStatusItem(updater().pendingVersion());
}

} // namespace fw
