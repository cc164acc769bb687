/*
 * Turns a button style plus the hover and press state into a ButtonLook, then measures and paints
 * a text button from it. The style structs only supply values; StyledButton holds one of them in a
 * variant and resolves it with std::visit. sizeHint() and paintEvent() both start from
 * currentLook(), so the font and padding that reserve the width are also the ones used to draw.
 */
#include "gui/controls/ButtonStyles.h"

#include "gui/controls/ControlPaint.h"
#include "gui/controls/ControlSymbols.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"

#include <QPainter>

namespace fw {

namespace {

constexpr qreal cornerRadius = 8;
constexpr int fontSize = 13;
constexpr qreal symbolSize = 13;
constexpr int symbolSpacing = 6;

int heightOf(const ButtonStyle& style) {
    return std::visit([](const auto& s) { return s.height; }, style);
}

} // namespace

ButtonLook PrimaryButtonStyle::look(bool, bool pressed) const {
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

ButtonLook OnDarkButtonStyle::look(bool, bool) const {
    return {QColor(255, 255, 255, 26),
            1.0,
            Palette::hudLight(),
            QColor(255, 255, 255, 36),
            Fonts::sans(fontSize, QFont::Medium),
            14};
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

void StyledButton::setSymbol(const QString& name) {
    if (name == symbol_) return;
    symbol_ = name;
    // The symbol widens the content, and under the Fixed size policy a layout takes the hint as
    // the width, so it has to ask for the hint again.
    updateGeometry();
    update();
}

QSize StyledButton::sizeHint() const {
    const ButtonLook look = currentLook();
    // With a 40-wide label, a symbol and padding 14 the width is 40 + 13 + 6 + 28 = 87; without a
    // label the gap of 6 is dropped too.
    int contentWidth = QFontMetrics(look.font).horizontalAdvance(text());
    if (!symbol_.isEmpty())
        contentWidth += static_cast<int>(symbolSize) + (text().isEmpty() ? 0 : symbolSpacing);
    return {contentWidth + 2 * look.horizontalPadding, heightOf(style_)};
}

void StyledButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ButtonLook look = currentLook();
    const QRectF box = rect();
    // Set before anything is drawn, so that the fill, border, symbol and label of a disabled
    // button fade alike.
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    // Only the fill takes backgroundOpacity, so a pressed primary button dims behind text that
    // stays opaque.
    fillRounded(painter, box, cornerRadius, withAlphaF(look.background, look.backgroundOpacity));
    if (look.border) strokeRoundedInside(painter, box, cornerRadius, *look.border, 1);
    painter.setFont(look.font);
    painter.setPen(look.text);
    QRectF content = box.adjusted(look.horizontalPadding, 0, -look.horizontalPadding, 0);
    if (!symbol_.isEmpty()) {
        // The symbol and the label are centred together as one group.
        const qreal textWidth = QFontMetricsF(look.font).horizontalAdvance(text());
        const qreal groupWidth = symbolSize + (text().isEmpty() ? 0 : symbolSpacing + textWidth);
        // In a 100-wide button with a 40-wide label the group is 59 wide and starts at 50 - 29.5 =
        // 20.5, which puts the label at 39.5.
        const qreal left = content.center().x() - groupWidth / 2;
        paintControlSymbol(painter, symbol_, QRectF(left, box.top(), symbolSize, box.height()), symbolSize,
                           look.text, look.font.weight() >= QFont::Medium ? 1.3 : 1);
        content.setLeft(left + symbolSize + symbolSpacing);
        painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter, text());
        return;
    }
    painter.drawText(content, Qt::AlignCenter, text());
}

} // namespace fw
