/*
 * Paints a dark rounded area covered with a regular grid of faint dots, on any painter or as a
 * widget.
 */
#include "gui/theme/DeskBackground.h"

#include <QPainter>
#include <QPainterPath>

namespace fw {

DeskBackground::DeskBackground(QWidget* parent)
    : QWidget(parent) {}

std::vector<QPointF> DeskBackground::dotOrigins(QSizeF size) {
    std::vector<QPointF> origins;
    // Corners start at 0 and stay below the size: 50 × 30 gives x of 0, 22 and 44 and y of 0 and
    // 22, six dots.
    for (double y = 0; y < size.height(); y += 22)
        for (double x = 0; x < size.width(); x += 22) origins.emplace_back(x, y);
    return origins;
}

void DeskBackground::paint(QPainter& painter, const QRectF& area, qreal cornerRadius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(area, cornerRadius, cornerRadius);
    painter.fillPath(shape, QColor(0x23, 0x25, 0x2A));
    // Trims dots at the edges and corners while keeping any clip the caller set.
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 13));
    for (const QPointF& origin : dotOrigins(area.size()))
        painter.drawEllipse(QRectF(area.topLeft() + origin, QSizeF(2, 2)));
    painter.restore();
}

void DeskBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, rect());
}

} // namespace fw
