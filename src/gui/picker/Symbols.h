#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace fw::Symbols {

// Small line symbols drawn in a square of edge `size` centred in `rect`; `weight` scales the
// stroke (1 regular, 1.3 medium, 1.6 bold, 2 heavy).
void link(QPainter& painter, const QRectF& rect, double size, const QColor& color, double weight = 1);
void copy(QPainter& painter, const QRectF& rect, double size, const QColor& color, double weight = 1);
void check(QPainter& painter, const QRectF& rect, double size, const QColor& color, double weight = 1);
void magnifier(QPainter& painter, const QRectF& rect, double size, const QColor& color, double weight = 1);

} // namespace fw::Symbols
