#pragma once

#include "gui/settings/SettingsPage.h"

#include <QWidget>

namespace fw {

class PageHeader;
struct PageServices;

// Builds the widget of one page with the services every page gets. The one place that knows
// which class draws which page.
QWidget* makeSettingsPage(SettingsPage page, const PageServices& services, QWidget* parent = nullptr);
// The header of a page that has no widget of its own yet.
PageHeader* makePageHeader(SettingsPage page);

} // namespace fw
