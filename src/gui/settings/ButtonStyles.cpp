/*
 * Paints text buttons whose appearance comes from a style held in a variant. Width and painting
 * both go through currentLook(), which asks the held style for colours, font and padding under the
 * present hover and press state, so the look is not cached and a change of state needs only a
 * repaint.
 */
#include "gui/settings/ButtonStyles.h"

#include "gui/settings/ControlPaint.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"

#include <QPainter>

namespace fw {

namespace {

constexpr qreal cornerRadius = 8;
constexpr int fontSize = 13;

int heightOf(const ButtonStyle& style) {
    return std::visit([](const auto& s) { return s.height; }, style);
}

} // namespace

ButtonLook PrimaryButtonStyle::look(bool, bool pressed) const {
    // Hover changes nothing here; a press thins the background to 80% while the text stays opaque.
    return {Palette::ink(),
            pressed ? 0.8 : 1.0,
            Palette::paper(),
            std::nullopt,
            Fonts::sans(fontSize, QFont::Medium),
            14};
}

ButtonLook GhostButtonStyle::look(bool hovered, bool pressed) const {
    return {hovered || pressed ? Palette::sidebar() : QColor(Qt::white),
            1.0,
            Palette::ink(),
            Palette::control(),
            Fonts::sans(fontSize),
            12};
}

StyledButton::StyledButton(const QString& text, ButtonStyle style, QWidget* parent)
    : PaintedButton(parent)
    , style_(style) {
    setText(text);
    setAccessibleName(text);
    setFixedHeight(heightOf(style_));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ButtonLook StyledButton::currentLook() const {
    return std::visit([this](const auto& s) { return s.look(isHovered(), isDown()); }, style_);
}

QSize StyledButton::sizeHint() const {
    const ButtonLook look = currentLook();
    // Measured in the look's font, not the widget's own: text 60 wide makes a primary button 60 +
    // 2 × 14 = 88 wide.
    const int textWidth = QFontMetrics(look.font).horizontalAdvance(text());
    return {textWidth + 2 * look.horizontalPadding, heightOf(style_)};
}

void StyledButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ButtonLook look = currentLook();
    const QRectF box = rect();
    // Applies to all drawing below, so a disabled button fades as a whole, border and text
    // included.
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    fillRounded(painter, box, cornerRadius, withAlphaF(look.background, look.backgroundOpacity));
    if (look.border) strokeRoundedInside(painter, box, cornerRadius, *look.border, 1);
    painter.setFont(look.font);
    painter.setPen(look.text);
    painter.drawText(box.adjusted(look.horizontalPadding, 0, -look.horizontalPadding, 0), Qt::AlignCenter,
                     text());
}

} // namespace fw
