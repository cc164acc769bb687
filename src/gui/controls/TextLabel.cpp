/*
 * Creates labels and recolours them through a copy of their own palette, so the other colour roles
 * stay as they were.
 */
#include "gui/controls/TextLabel.h"

namespace fw {

QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, bool wraps, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Keeps QLabel from detecting markup, so text containing tags is shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    setTextColor(label, color);
    label->setWordWrap(wraps);
    if (wraps) label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return label;
}

void setTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    label->setPalette(palette);
}

} // namespace fw
