#include "gui/theme/DeskBackground.h"

#include <QPainter>

namespace fw {

DeskBackground::DeskBackground(QWidget* parent)
    : QWidget(parent) {}

std::vector<QPointF> DeskBackground::dotOrigins(QSizeF size) {
    std::vector<QPointF> origins;
    for (double y = 0; y < size.height(); y += 22)
        for (double x = 0; x < size.width(); x += 22) origins.emplace_back(x, y);
    return origins;
}

void DeskBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0x23, 0x25, 0x2A));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 13));
    for (const QPointF& origin : dotOrigins(size())) painter.drawEllipse(QRectF(origin, QSizeF(2, 2)));
}

} // namespace fw
