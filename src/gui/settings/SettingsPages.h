#pragma once

#include "gui/settings/SettingsPage.h"

#include <QWidget>

namespace fw {

class PageHeader;

// A page's header: its title and what the page is for. The page's controls join it as they
// are built.
QWidget* makeSettingsPage(SettingsPage page, QWidget* parent = nullptr);
PageHeader* makePageHeader(SettingsPage page);

} // namespace fw
