#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>

class QPainter;

namespace fw {

// Line symbols for buttons, rows and the picker, drawn in the theme's style (round caps, no icon theme), by
// name: "arrow.clockwise", "arrow.right", "arrow.up.right.square", "checkmark", "chevron.down",
// "chevron.up", "chevron.up.chevron.down", "doc.on.doc", "link", "magnifyingglass", "minus",
// "plus", "square.and.arrow.down", "trash", "xmark".
QStringList controlSymbolNames();
bool isControlSymbol(const QString& name);

// Draws the symbol in a square of edge `size` centred in `rect`; `weight` scales the stroke
// (1 regular, 1.3 medium, 1.6 semibold). An unknown name draws nothing.
void paintControlSymbol(QPainter& painter, const QString& name, const QRectF& rect, qreal size,
                        const QColor& color, qreal weight = 1);

} // namespace fw
