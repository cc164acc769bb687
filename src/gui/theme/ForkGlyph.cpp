/*
 * Builds the fork mark as an open path scaled to the target rectangle, and strokes it with the
 * caller's painter, whose state is restored afterwards.
 */
#include "gui/theme/ForkGlyph.h"

#include <QPainter>

#include <algorithm>

namespace fw::ForkGlyph {

QPainterPath path(const QRectF& rect) {
    // The shorter side sets the scale, so the mark keeps its proportions: a 48 by 36 rectangle
    // gives u = 1.5, and the stem starts 12 left of the centre.
    const double u = std::min(rect.width(), rect.height()) / 24.0;
    const QPointF c = rect.center();
    QPainterPath glyph;
    glyph.moveTo(c.x() - 8 * u, c.y());
    glyph.lineTo(c.x() - 2 * u, c.y());
    glyph.lineTo(c.x() + 4 * u, c.y() - 6 * u);
    glyph.lineTo(c.x() + 8 * u, c.y() - 6 * u);
    // Returns to the junction to start the lower prong as a second subpath.
    glyph.moveTo(c.x() - 2 * u, c.y());
    glyph.lineTo(c.x() + 4 * u, c.y() + 6 * u);
    glyph.lineTo(c.x() + 8 * u, c.y() + 6 * u);
    return glyph;
}

void paint(QPainter& painter, const QRectF& rect, const QColor& color, double lineWidth) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path(rect));
    painter.restore();
}

} // namespace fw::ForkGlyph
