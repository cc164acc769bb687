/*
 * Draws a check box, either through a free function on any painter or as a widget that passes its
 * stored state and colours to that function. The setters return early when nothing changes, which
 * avoids needless repaints.
 */
#include "gui/theme/CheckMark.h"

#include <QPainter>
#include <QPainterPath>

namespace fw {

void paintCheckMark(QPainter& painter, const QRectF& rect, bool isOn, const QColor& tint, const QColor& ink,
                    const QColor& border) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(rect, 3.5, 3.5);
    if (isOn) {
        painter.fillPath(box, tint);
        // The check spans about 62% of the edge, drawn heavy.
        const double s = rect.width() * 0.62;
        // Top-left corner of the check's square. At an edge of 14, s is 8.68 and the stroke is
        // 1.96 wide; small boxes keep at least 1.5.
        const QPointF o = rect.center() - QPointF(s / 2, s / 2);
        QPainterPath check;
        check.moveTo(o + QPointF(0.08 * s, 0.52 * s));
        check.lineTo(o + QPointF(0.38 * s, 0.82 * s));
        check.lineTo(o + QPointF(0.92 * s, 0.18 * s));
        painter.setPen(
            QPen(ink, std::max(1.5, rect.width() * 0.14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(check);
    } else {
        painter.setPen(QPen(border, 1));
        painter.setBrush(Qt::NoBrush);
        // Inset by half the pen's width, so that the ring stays wholly inside `rect`.
        painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 3.5, 3.5);
    }
    painter.restore();
}

CheckMark::CheckMark(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(m_size, m_size);
}

void CheckMark::setOn(bool on) {
    // Stops a repeated value from emitting again, which also ends loops between two-way
    // connections.
    if (m_isOn == on) return;
    m_isOn = on;
    update();
    emit isOnChanged(on);
}

void CheckMark::setColors(const QColor& tint, const QColor& ink, const QColor& border) {
    if (m_tint == tint && m_ink == ink && m_border == border) return;
    m_tint = tint;
    m_ink = ink;
    m_border = border;
    update();
}

void CheckMark::setEdge(int size) {
    if (m_size == size) return;
    m_size = size;
    setFixedSize(size, size);
    update();
}

void CheckMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintCheckMark(painter, QRectF(0, 0, m_size, m_size), m_isOn, m_tint, m_ink, m_border);
}

} // namespace fw
