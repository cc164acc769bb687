#pragma once

#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <string>

namespace fw {

inline QString qs(const std::string& text) { return QString::fromStdString(text); }

// A plain-text label in `font` and `color`; wrapping ones grow to as many lines as they need.
QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, bool wraps = false,
                  QWidget* parent = nullptr);
// Sets the label's text colour.
void setTextColor(QLabel* label, const QColor& color);
// A column or row layout of `widget` without margins.
QVBoxLayout* column(QWidget* widget, int spacing);
QHBoxLayout* row(QWidget* widget, int spacing);

} // namespace fw
