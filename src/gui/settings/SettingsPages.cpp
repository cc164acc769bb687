#include "gui/settings/SettingsPages.h"

#include "gui/controls/PageHeader.h"
#include "gui/pages/browsers/BrowsersPage.h"
#include "gui/pages/rules/RulesPage.h"
#include "gui/theme/Palette.h"

#include <QVBoxLayout>

namespace fw {

PageHeader* makePageHeader(SettingsPage page) {
    switch (page) {
    case SettingsPage::browsers:
        return new PageHeader(
            "Browsers & profiles",
            "Drag to reorder. This order is the order in the picker, and the first nine visible "
            "entries get number keys.");
    case SettingsPage::appearance:
        return new PageHeader(
            "Appearance",
            "How the picker looks when you click a link. The preview updates as you change things.");
    case SettingsPage::rules:
        // The Rules page draws its own header.
        return nullptr;
    }
    return nullptr;
}

namespace {

// A page that shows only its header until its own module draws it.
QWidget* headerOnlyPage(SettingsPage page, QWidget* parent) {
    auto* widget = new QWidget(parent);
    widget->setAccessibleName(title(page));
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(makePageHeader(page), 0, Qt::AlignTop);
    column->addStretch();
    return widget;
}

} // namespace

QWidget* makeSettingsPage(SettingsPage page, const PageServices& services, QWidget* parent) {
    switch (page) {
    case SettingsPage::browsers:
        return new BrowsersPage(services, parent);
    case SettingsPage::appearance:
        return headerOnlyPage(page, parent);
    case SettingsPage::rules:
        return new RulesPage(services, parent);
    }
    return nullptr;
}

} // namespace fw
