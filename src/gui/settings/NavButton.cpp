/*
 * Draws a sidebar entry and keeps its font, colours and accessibility state in step with whether
 * it is current. setCurrent() changes the flag, and the colours are worked out from it at each
 * paint. The same fixed widths, laid from left to right, serve both sizeHint() and paintEvent().
 */
#include "gui/settings/NavButton.h"

#include "gui/controls/ControlPaint.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"

#include <QPainter>

namespace fw {

namespace {

constexpr int minHeight = 36;
constexpr int padding = 10;
constexpr int symbolWidth = 16;
constexpr int spacing = 10;

} // namespace

NavButton::NavButton(SettingsPage item, QWidget* parent)
    : PaintedButton(parent)
    , item_(item) {
    setText(title(item));
    setAccessibleName(title(item));
    setMinimumHeight(minHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(Fonts::sans(13));
}

void NavButton::setCurrent(bool current) {
    // Without a change there is no repaint and no announcement, so a caller may set every button
    // on each page switch.
    if (current == isCurrent_) return;
    isCurrent_ = current;
    setFont(Fonts::sans(13, current ? QFont::Medium : QFont::Normal));
    update();
    QAccessible::State changed;
    // Marks selected as the bit that changed, not as its new value, so it is set on deselection
    // too.
    changed.selected = true;
    announceState(this, changed);
}

QColor NavButton::background() const {
    if (isCurrent_) return Palette::ink();
    if (isHovered()) return Palette::navHover();
    return Qt::transparent;
}

QColor NavButton::foreground() const { return isCurrent_ ? Palette::paper() : Palette::ink(); }

QSize NavButton::sizeHint() const {
    // Text 60 wide gives 10 + 16 + 10 + 60 + 10 = 106.
    return {padding + symbolWidth + spacing + fontMetrics().horizontalAdvance(text()) + padding, minHeight};
}

void NavButton::addAccessibleState(QAccessible::State& state) const {
    state.selectable = true;
    state.selected = isCurrent_;
}

void NavButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    fillRounded(painter, rect(), 8, background());
    const QRectF symbol(padding, (height() - 14) / 2.0, symbolWidth, 14);
    paintPageSymbol(painter, item_, symbol, foreground());
    painter.setPen(foreground());
    painter.drawText(QRectF(padding + symbolWidth + spacing, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace fw
