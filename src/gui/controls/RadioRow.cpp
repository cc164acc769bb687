/*
 * Draws a ring with a label beside it and tells assistive technology when the row goes on or off.
 * A click changes nothing here: the owner hears it and calls setOn, which repaints and announces.
 * The size hint and the painting use the same ring and spacing constants, so they must change
 * together.
 */
#include "gui/controls/RadioRow.h"

#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"

#include <QPainter>

namespace fw {

namespace {

constexpr int ringSize = 14;
constexpr int spacing = 8;

} // namespace

RadioRow::RadioRow(const QString& label, bool isOn, QWidget* parent)
    : PaintedButton(parent)
    , isOn_(isOn) {
    setText(label);
    setAccessibleName(label);
    setFont(Fonts::sans(13));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RadioRow::setOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    update();
    // These bits name the states that changed, not their new values, so they are set when the row
    // goes off too.
    QAccessible::State changed;
    changed.checked = true;
    changed.selected = true;
    announceState(this, changed);
}

void RadioRow::addAccessibleState(QAccessible::State& state) const {
    state.selectable = true;
    state.selected = isOn_;
    state.checked = isOn_;
}

QSize RadioRow::sizeHint() const {
    const QFontMetrics metrics(font());
    return {ringSize + spacing + metrics.horizontalAdvance(text()), std::max(ringSize, metrics.height())};
}

void RadioRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring(0, (height() - ringSize) / 2.0, ringSize, ringSize);
    // A ring drawn inside its bounds: a heavy ink ring when on, a thin faint one otherwise.
    const qreal line = isOn_ ? 4.5 : 1.0;
    painter.setPen(QPen(isOn_ ? Palette::ink() : Palette::faint(), line));
    painter.setBrush(Qt::NoBrush);
    // The pen straddles its path, so the ellipse is inset by half the stroke: at 4.5 it is 9.5
    // wide and the ink fills exactly 14.
    painter.drawEllipse(ring.adjusted(line / 2, line / 2, -line / 2, -line / 2));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(ringSize + spacing, 0, width() - ringSize - spacing, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace fw
