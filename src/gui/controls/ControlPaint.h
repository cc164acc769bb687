#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace fw {

// Small drawing helpers shared by the settings controls. Corners are circular arcs.
QPainterPath roundedPath(const QRectF& rect, qreal radius);
void fillRounded(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color);
// A border of `width` drawn inside the rounded rectangle, so the shape keeps its size.
void strokeRoundedInside(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color,
                         qreal width);
// `color` with its opacity multiplied by `opacity`.
QColor withAlphaF(QColor color, qreal opacity);
QFont tracked(QFont font, qreal tracking);

} // namespace fw
