/*
 * Draws small line icons on a 16-unit grid, scaled to the requested size and centred in the given
 * rectangle. Each icon calls begin, which saves the painter, multiplies its coordinates by the
 * returned unit, and ends with restore, so the caller's painter settings come back unchanged.
 */
#include "gui/picker/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace fw::Symbols {

namespace {

// Sets up a 16-unit design square centred in `rect`; returns the unit.
double begin(QPainter& painter, const QRectF& rect, double size, const QColor& color, double weight) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Size 24 gives a unit of 1.5 and, at weight 1, a stroke 1.875 wide.
    const double unit = size / 16.0;
    painter.translate(rect.center() - QPointF(size / 2, size / 2));
    painter.setPen(QPen(color, 1.25 * unit * weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    return unit;
}

} // namespace

void link(QPainter& painter, const QRectF& rect, double size, const QColor& color, double weight) {
    const double u = begin(painter, rect, size, color, weight);
    // Two rounded links at 45 degrees, overlapping in the middle.
    painter.translate(8 * u, 8 * u);
    // The origin is already at the centre, so the links turn in place. They span -7.5 to 0.7 and
    // -0.7 to 7.5, overlapping by 1.4 units.
    painter.rotate(-45);
    painter.drawRoundedRect(QRectF(-7.5 * u, -2.6 * u, 8.2 * u, 5.2 * u), 2.6 * u, 2.6 * u);
    painter.drawRoundedRect(QRectF(-0.7 * u, -2.6 * u, 8.2 * u, 5.2 * u), 2.6 * u, 2.6 * u);
    painter.restore();
}

void copy(QPainter& painter, const QRectF& rect, double size, const QColor& color, double weight) {
    const double u = begin(painter, rect, size, color, weight);
    painter.drawRoundedRect(QRectF(5 * u, 5 * u, 9 * u, 10 * u), 2 * u, 2 * u);
    // An open path: nothing is filled, so the sides behind the front sheet are left out rather
    // than covered.
    QPainterPath back;
    back.moveTo(3 * u, 11 * u);
    back.lineTo(3 * u, 3 * u);
    back.quadTo(3 * u, 1.5 * u, 4.5 * u, 1.5 * u);
    back.lineTo(10.5 * u, 1.5 * u);
    painter.drawPath(back);
    painter.restore();
}

void check(QPainter& painter, const QRectF& rect, double size, const QColor& color, double weight) {
    const double u = begin(painter, rect, size, color, weight);
    QPainterPath mark;
    mark.moveTo(2.5 * u, 8.5 * u);
    mark.lineTo(6.5 * u, 12.5 * u);
    mark.lineTo(13.5 * u, 3.5 * u);
    painter.drawPath(mark);
    painter.restore();
}

void magnifier(QPainter& painter, const QRectF& rect, double size, const QColor& color, double weight) {
    const double u = begin(painter, rect, size, color, weight);
    painter.drawEllipse(QRectF(1.5 * u, 1.5 * u, 10 * u, 10 * u));
    // The handle starts where the circle's rim crosses the diagonal, about 10.04.
    painter.drawLine(QPointF(10 * u, 10 * u), QPointF(14.5 * u, 14.5 * u));
    painter.restore();
}

} // namespace fw::Symbols
