/*
 * Draws line symbols from a table that maps a name to a small drawing function.
 * paintControlSymbol() looks the name up, moves the origin to the symbol's square, sets the pen
 * and calls the function with the length of one design unit. The drawing functions therefore use
 * coordinates from 0 to 16 and leave colour, stroke and clean-up to that caller. The name list and
 * the name check read the same table, so a new entry there is enough to add a symbol.
 */
#include "gui/controls/ControlSymbols.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>

namespace fw {

namespace {

// Each symbol is drawn in a 16-unit design square with the pen already set; `u` is one unit.
using Drawing = std::function<void(QPainter&, qreal u)>;

// Joins the points with straight lines and leaves the path open; points are in design units and
// are scaled by `u` here, unlike the direct painter calls, which scale each number themselves.
QPainterPath polyline(std::initializer_list<QPointF> points, qreal u) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& p : points) {
        if (first)
            path.moveTo(p * u);
        else
            path.lineTo(p * u);
        first = false;
    }
    return path;
}

// `y` is the height of the two outer ends, and the tip lies 2.5 units above or below it. The
// single chevrons pass 6.75 (down) and 9.25 (up), so both fill the band from 6.75 to 9.25, centred
// on 8.
void chevron(QPainter& p, qreal u, qreal y, bool up) {
    const qreal tip = up ? y - 2.5 : y + 2.5;
    p.drawPath(polyline({{4, y}, {8, tip}, {12, y}}, u));
}

const std::map<QString, Drawing>& drawings() {
    // Built on the first call and shared afterwards. The map keeps its keys sorted, which also
    // fixes the order of controlSymbolNames().
    static const std::map<QString, Drawing> table = {
        {"arrow.clockwise",
         [](QPainter& p, qreal u) {
             // Most of a circle, open at the top right, with the arrow head at its end.
             p.drawArc(QRectF(2.5 * u, 2.5 * u, 11 * u, 11 * u), 60 * 16, 300 * 16);
             // The middle point is where the arc begins, at 60 degrees on a circle of radius 5.5
             // around (8, 8): x = 8 + 2.75 = 10.75 and y = 8 - 4.76 = 3.24. If the circle changes,
             // this head has to move with it.
             p.drawPath(polyline({{10.2, 1.6}, {10.75, 3.24}, {9.1, 4.9}}, u));
         }},
        {"arrow.right",
         [](QPainter& p, qreal u) {
             p.drawLine(QPointF(2.5 * u, 8 * u), QPointF(13.5 * u, 8 * u));
             p.drawPath(polyline({{9, 3.5}, {13.5, 8}, {9, 12.5}}, u));
         }},
        {"arrow.up.right.square",
         [](QPainter& p, qreal u) {
             p.drawRoundedRect(QRectF(2 * u, 2 * u, 12 * u, 12 * u), 2.5 * u, 2.5 * u);
             p.drawLine(QPointF(5.5 * u, 10.5 * u), QPointF(10.5 * u, 5.5 * u));
             p.drawPath(polyline({{6.5, 5.5}, {10.5, 5.5}, {10.5, 9.5}}, u));
         }},
        {"checkmark",
         [](QPainter& p, qreal u) {
             p.drawPath(polyline({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}, u));
         }},
        {"chevron.down", [](QPainter& p, qreal u) { chevron(p, u, 6.75, false); }},
        {"chevron.up", [](QPainter& p, qreal u) { chevron(p, u, 9.25, true); }},
        {"chevron.up.chevron.down",
         [](QPainter& p, qreal u) {
             chevron(p, u, 6.5, true);
             chevron(p, u, 9.5, false);
         }},
        {"doc.on.doc",
         [](QPainter& p, qreal u) {
             p.drawRoundedRect(QRectF(5 * u, 5 * u, 9 * u, 10 * u), 2 * u, 2 * u);
             // Only the left and top edges of the rear sheet are drawn, as an open path, so no
             // line of it runs through the front sheet.
             QPainterPath back;
             back.moveTo(3 * u, 11 * u);
             back.lineTo(3 * u, 3 * u);
             back.quadTo(3 * u, 1.5 * u, 4.5 * u, 1.5 * u);
             back.lineTo(10.5 * u, 1.5 * u);
             p.drawPath(back);
         }},
        {"link",
         [](QPainter& p, qreal u) {
             // Both links are laid out flat around the centre and tilted together; they overlap
             // from -0.7 to 0.7. The changed transform is undone by the restore() in
             // paintControlSymbol().
             p.translate(8 * u, 8 * u);
             p.rotate(-45);
             p.drawRoundedRect(QRectF(-7.5 * u, -2.6 * u, 8.2 * u, 5.2 * u), 2.6 * u, 2.6 * u);
             p.drawRoundedRect(QRectF(-0.7 * u, -2.6 * u, 8.2 * u, 5.2 * u), 2.6 * u, 2.6 * u);
         }},
        {"magnifyingglass",
         [](QPainter& p, qreal u) {
             p.drawEllipse(QRectF(1.5 * u, 1.5 * u, 10 * u, 10 * u));
             // The handle starts on the rim: the circle has its centre at 6.5 and radius 5, so its
             // 45-degree point is at about 10.04.
             p.drawLine(QPointF(10 * u, 10 * u), QPointF(14.5 * u, 14.5 * u));
         }},
        {"minus", [](QPainter& p, qreal u) { p.drawLine(QPointF(3 * u, 8 * u), QPointF(13 * u, 8 * u)); }},
        {"plus",
         [](QPainter& p, qreal u) {
             p.drawLine(QPointF(3 * u, 8 * u), QPointF(13 * u, 8 * u));
             p.drawLine(QPointF(8 * u, 3 * u), QPointF(8 * u, 13 * u));
         }},
        {"square.and.arrow.down",
         [](QPainter& p, qreal u) {
             // The top edge is left open between 5.5 and 10.5 to let the arrow at x = 8 pass into
             // the tray.
             p.drawPath(polyline({{5.5, 6}, {3, 6}, {3, 14.5}, {13, 14.5}, {13, 6}, {10.5, 6}}, u));
             p.drawLine(QPointF(8 * u, 1.5 * u), QPointF(8 * u, 10 * u));
             p.drawPath(polyline({{5.25, 7.25}, {8, 10}, {10.75, 7.25}}, u));
         }},
        {"trash",
         [](QPainter& p, qreal u) {
             p.drawLine(QPointF(2.5 * u, 4 * u), QPointF(13.5 * u, 4 * u));
             p.drawPath(polyline({{6, 4}, {6, 2}, {10, 2}, {10, 4}}, u));
             QPainterPath can;
             // The can stays open at the top, where the lid line already closes it, and narrows
             // from 4..12 to 4.8..11.2 before its rounded bottom corners.
             can.moveTo(4 * u, 4 * u);
             can.lineTo(4.8 * u, 13.5 * u);
             can.quadTo(4.9 * u, 14.5 * u, 6 * u, 14.5 * u);
             can.lineTo(10 * u, 14.5 * u);
             can.quadTo(11.1 * u, 14.5 * u, 11.2 * u, 13.5 * u);
             can.lineTo(12 * u, 4 * u);
             p.drawPath(can);
             p.drawLine(QPointF(6.75 * u, 6.5 * u), QPointF(7 * u, 12 * u));
             p.drawLine(QPointF(9.25 * u, 6.5 * u), QPointF(9 * u, 12 * u));
         }},
        {"xmark",
         [](QPainter& p, qreal u) {
             p.drawLine(QPointF(3.5 * u, 3.5 * u), QPointF(12.5 * u, 12.5 * u));
             p.drawLine(QPointF(12.5 * u, 3.5 * u), QPointF(3.5 * u, 12.5 * u));
         }},
    };
    return table;
}

} // namespace

QStringList controlSymbolNames() {
    QStringList names;
    for (const auto& [name, drawing] : drawings()) names << name;
    return names;
}

bool isControlSymbol(const QString& name) { return drawings().count(name) > 0; }

void paintControlSymbol(QPainter& painter, const QString& name, const QRectF& rect, qreal size,
                        const QColor& color, qreal weight) {
    const auto found = drawings().find(name);
    if (found == drawings().end()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = size / 16.0;
    painter.translate(rect.center() - QPointF(size / 2, size / 2));
    // The stroke grows with the symbol: at size 13 a unit is 0.8125, so weight 1.3 gives 1.25 *
    // 0.8125 * 1.3, about 1.32.
    painter.setPen(QPen(color, 1.25 * unit * weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this, a brush left on the painter would fill the closed shapes such as the lens and
    // the sheets.
    painter.setBrush(Qt::NoBrush);
    found->second(painter, unit);
    painter.restore();
}

} // namespace fw
