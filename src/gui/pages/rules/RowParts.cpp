/*
 * Small painted pieces: an eliding label, a capsule, two fixed-size pictures and an icon button.
 * Each keeps what it needs to draw from construction on and paints it on request. They size
 * themselves from their text, icon or symbol, except the button, which is fixed.
 */
#include "gui/pages/rules/RowParts.h"

#include "gui/controls/ControlPaint.h"
#include "gui/controls/ControlSymbols.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/HexColor.h"
#include "gui/theme/Palette.h"

#include <QPainter>

namespace fw {

// The accessible name holds the full text, so assistive technology gets it even when the painted
// text is shortened.
MiddleElidedLabel::MiddleElidedLabel(const QString& text, const QFont& font, const QColor& color,
                                     QWidget* parent)
    : QWidget(parent)
    , text_(text)
    , color_(color) {
    setFont(font);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize MiddleElidedLabel::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text_), fontMetrics().height()};
}

// Lets a layout squeeze the label to about three characters, but asks for no more than the text
// needs: with an average of 7, a text 100 wide gives 21 and one 12 wide gives 12.
QSize MiddleElidedLabel::minimumSizeHint() const {
    return {std::min(sizeHint().width(), 3 * fontMetrics().averageCharWidth()), fontMetrics().height()};
}

void MiddleElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(color_);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text_, Qt::ElideMiddle, width()));
}

Capsule::Capsule(const QString& text, bool outlined, QWidget* parent)
    : QLabel(text, parent)
    , outlined_(outlined) {
    setFont(Fonts::sans(11));
    setContentsMargins(8, 2, 8, 2);
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, hexColor("#4A4740"));
    setPalette(colors);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The inner block ends the background's painter before QLabel opens its own; two painters can't be
// active on one widget at once. The label's text then lands on top of the background.
void Capsule::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        const qreal radius = height() / 2.0;
        if (outlined_)
            strokeRoundedInside(painter, rect(), radius, Palette::control(), 1);
        else
            fillRounded(painter, rect(), radius, Palette::sidebar());
    }
    QLabel::paintEvent(event);
}

EntryIconView::EntryIconView(EntryIcon icon, QWidget* parent)
    : Decoration(parent)
    , icon_(std::move(icon)) {
    const int edge = static_cast<int>(icon_.size);
    setFixedSize(edge, edge);
}

void EntryIconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    icon_.paint(painter, QPointF(0, 0));
}

SymbolView::SymbolView(const QString& symbol, qreal size, const QColor& color, qreal weight, QWidget* parent)
    : Decoration(parent)
    , symbol_(symbol)
    , size_(size)
    , color_(color)
    , weight_(weight) {
    // The fraction is dropped before 2 points of room are added, so a size of 13.5 gives a 15 × 15
    // widget.
    setFixedSize(static_cast<int>(size) + 2, static_cast<int>(size) + 2);
}

void SymbolView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintControlSymbol(painter, symbol_, rect(), size_, color_, weight_);
}

SymbolButton::SymbolButton(const QString& symbol, const QString& name, QWidget* parent)
    : PaintedButton(parent)
    , symbol_(symbol) {
    setAccessibleName(name);
    setFixedSize(32, 32);
}

// The background appears only under the pointer; otherwise just the symbol is drawn.
void SymbolButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (isHovered()) fillRounded(painter, rect(), 8, Palette::sidebar());
    paintControlSymbol(painter, symbol_, rect(), 13, Palette::muted());
}

} // namespace fw
