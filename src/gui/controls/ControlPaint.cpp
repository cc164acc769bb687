/*
 * Wraps QPainter calls for rounded shapes, colours and fonts; the two drawing helpers save and
 * restore the painter, so the caller's pen, brush and hints survive.
 */
#include "gui/controls/ControlPaint.h"

#include <QPainter>

namespace fw {

QPainterPath roundedPath(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void fillRounded(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect, radius), color);
    painter.restore();
}

void strokeRoundedInside(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color,
                         qreal width) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path moves in by half the width: for width 2 and radius
    // 10 it is inset by 1 with radius 9, and the outer edge still follows the given rectangle.
    const qreal half = width / 2;
    painter.drawPath(roundedPath(rect.adjusted(half, half, -half, -half), std::max<qreal>(0, radius - half)));
    painter.restore();
}

QColor withAlphaF(QColor color, qreal opacity) {
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

QFont tracked(QFont font, qreal tracking) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

} // namespace fw
