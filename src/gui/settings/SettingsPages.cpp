/*
 * Maps each page value to a new widget of its class, passing on the services and parent. A value
 * without a case yields null, so a new page needs its own case.
 */
#include "gui/settings/SettingsPages.h"

#include "gui/pages/appearance/AppearancePage.h"
#include "gui/pages/browsers/BrowsersPage.h"
#include "gui/pages/rules/RulesPage.h"

namespace fw {

QWidget* makeSettingsPage(SettingsPage page, const PageServices& services, QWidget* parent) {
    switch (page) {
    case SettingsPage::browsers:
        return new BrowsersPage(services, parent);
    case SettingsPage::appearance:
        return new AppearancePage(services, parent);
    case SettingsPage::rules:
        return new RulesPage(services, parent);
    }
    return nullptr;
}

} // namespace fw
