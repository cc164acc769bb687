#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace fw::ForkGlyph {

// The program's mark: one stem splitting into two parallel prongs, an open path to be stroked,
// drawn in a 24-unit design square centred on `rect`.
QPainterPath path(const QRectF& rect);

// Strokes the glyph with round caps and joins.
void paint(QPainter& painter, const QRectF& rect, const QColor& color, double lineWidth);

} // namespace fw::ForkGlyph
