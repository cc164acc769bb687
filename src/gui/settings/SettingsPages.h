#pragma once

#include "gui/settings/SettingsPage.h"

#include <QWidget>

namespace fw {

struct PageServices;

// Builds the widget of one page with the services every page gets. The one place that knows
// which class draws which page.
QWidget* makeSettingsPage(SettingsPage page, const PageServices& services, QWidget* parent = nullptr);

} // namespace fw
