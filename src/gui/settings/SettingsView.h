#pragma once

#include "core/browsers/InstalledApp.h"
#include "gui/settings/SettingsPage.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QScrollArea;
class QStackedWidget;

namespace fw {

class ConfigStore;
class DefaultBrowser;
class DefaultBrowserCard;
class LoginItem;
class LoginItemControl;
class NavButton;
class Platform;
class UpdateControl;
class Updater;

// The services the settings window shows and changes.
struct SettingsServices {
    ConfigStore* store = nullptr; // none while the window is drawn without a configuration
    DefaultBrowser& defaultBrowser;
    LoginItem& loginItem;
    Updater& updater;
    std::function<void()> onTestLink = [] {};
    // What the pages reach the system through; none while the window is only drawn.
    Platform* platform = nullptr;
    // The folder that holds a browser's profile list, when it exists; none when not told.
    std::function<std::optional<std::string>(const InstalledApp& app)> profileFolder = nullptr;
};

// The settings window's content: the sidebar, a hairline, and the current page in a scroll area.
class SettingsView : public QWidget {
    Q_OBJECT

public:
    explicit SettingsView(const SettingsServices& services, QWidget* parent = nullptr);

    SettingsPage page() const { return page_; }
    void setPage(SettingsPage page);

    QWidget* sidebar() const { return sidebar_; }
    NavButton* navButton(SettingsPage page) const;
    LoginItemControl* loginItemControl() const { return loginItemControl_; }
    UpdateControl* updateControl() const { return updateControl_; }
    DefaultBrowserCard* defaultBrowserCard() const { return defaultBrowserCard_; }
    QWidget* currentPage() const;

signals:
    void pageChanged(fw::SettingsPage page);

private:
    QWidget* makeSidebar(const SettingsServices& services);
    QWidget* makePageArea(const SettingsServices& services);

    SettingsPage page_ = SettingsPage::browsers;
    QWidget* sidebar_ = nullptr;
    std::vector<NavButton*> navButtons_;
    LoginItemControl* loginItemControl_ = nullptr;
    UpdateControl* updateControl_ = nullptr;
    DefaultBrowserCard* defaultBrowserCard_ = nullptr;
    QStackedWidget* pages_ = nullptr;
};

} // namespace fw
