/*
 * Paints a rounded background in the widget's own paint event: the fill goes first, so the border,
 * when there is one, lies over its edge.
 */
#include "gui/pages/browsers/RoundedBox.h"

#include "gui/controls/ControlPaint.h"

#include <QPainter>

namespace fw {

RoundedBox::RoundedBox(QColor fill, std::optional<QColor> border, qreal radius, QWidget* parent)
    : QWidget(parent)
    , fill_(std::move(fill))
    , border_(std::move(border))
    , radius_(radius) {}

void RoundedBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRounded(painter, rect(), radius_, fill_);
    if (border_) strokeRoundedInside(painter, rect(), radius_, *border_, 1);
}

} // namespace fw
