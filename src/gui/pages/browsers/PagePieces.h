#pragma once

#include "gui/controls/TextLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <string>

namespace fw {

inline QString qs(const std::string& text) { return QString::fromStdString(text); }

// A column or row layout of `widget` without margins.
QVBoxLayout* column(QWidget* widget, int spacing);
QHBoxLayout* row(QWidget* widget, int spacing);

} // namespace fw
