#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>

class QPainter;

namespace fw {

// The settings window's pages, in the order of their navigation buttons.
enum class SettingsPage { browsers, appearance, rules };

inline constexpr std::array<SettingsPage, 3> allSettingsPages = {
    SettingsPage::browsers, SettingsPage::appearance, SettingsPage::rules};

// The page's button title: "Browsers", "Appearance", "Rules".
QString title(SettingsPage page);
// The page named by its lower-case case name ("browsers"), or none.
std::optional<SettingsPage> settingsPageNamed(const QString& name);

// The page's symbol, drawn in `color` within `rect`: a window, a 2 × 2 grid, an indented list.
void paintPageSymbol(QPainter& painter, SettingsPage page, const QRectF& rect, const QColor& color);

} // namespace fw
