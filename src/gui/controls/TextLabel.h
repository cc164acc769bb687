#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

namespace fw {

// A plain-text label in `font` and `color`; wrapping ones grow to as many lines as they need.
QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, bool wraps = false,
                  QWidget* parent = nullptr);
// Sets the label's text colour.
void setTextColor(QLabel* label, const QColor& color);

} // namespace fw
