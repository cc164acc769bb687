/*
 * A single-line text field that paints its own rounded box and lets QLineEdit draw the text over
 * it. The constructor turns off the native frame, focus ring and background, and the focus
 * handlers repaint the box so that its border follows the focus.
 */
#include "gui/controls/BoxedField.h"

#include "gui/controls/ControlPaint.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"

#include <QPainter>

namespace fw {

namespace {

constexpr qreal cornerRadius = 8;
constexpr int padding = 10;

} // namespace

BoxedField::BoxedField(const QString& text, const QString& prompt, bool mono, int height, bool isDark,
                       QWidget* parent)
    : QLineEdit(text, parent)
    , isDark_(isDark) {
    setPlaceholderText(prompt);
    // The prompt disappears from view once there is text, but remains the field's name for
    // assistive technology.
    setAccessibleName(prompt);
    setFrame(false);
    setFixedHeight(height);
    setFont(mono ? Fonts::mono(13) : Fonts::sans(13));
    setTextMargins(padding, 0, padding, 0);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette colors = palette();
    // Without a transparent base, QLineEdit would paint its background over the box.
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::Text, isDark ? Palette::hudLight() : Palette::ink());
    colors.setColor(QPalette::PlaceholderText, isDark ? withAlphaF(Qt::white, 0.5) : Palette::faint());
    setPalette(colors);
}

QColor BoxedField::borderColor() const {
    if (hasFocus()) return Palette::focus();
    return isDark_ ? withAlphaF(Qt::white, 0.14) : Palette::control();
}

void BoxedField::paintEvent(QPaintEvent* event) {
    {
        // The inner scope ends this painter before QLineEdit opens its own on the same widget.
        QPainter painter(this);
        fillRounded(painter, rect(), cornerRadius, isDark_ ? withAlphaF(Qt::white, 0.06) : QColor(Qt::white));
        strokeRoundedInside(painter, rect(), cornerRadius, borderColor(), borderWidth());
    }
    QLineEdit::paintEvent(event);
}

void BoxedField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // borderColor() depends on hasFocus(), so the whole box needs repainting.
    update();
}

void BoxedField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    update();
}

} // namespace fw
