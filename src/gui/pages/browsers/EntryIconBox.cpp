/*
 * Paints one entry icon in a widget sized from the icon itself. Setting an icon fixes the size to
 * its edge plus the overhang and schedules a repaint. Painting starts at the top-left corner,
 * which leaves the spare points right and below.
 */
#include "gui/pages/browsers/EntryIconBox.h"

#include <QPainter>

namespace fw {

namespace {

// The profile dot hangs 4 points past the bottom-right corner.
constexpr int overhang = 4;

} // namespace

EntryIconBox::EntryIconBox(EntryIcon icon, QWidget* parent)
    : Decoration(parent) {
    setIcon(std::move(icon));
}

void EntryIconBox::setIcon(EntryIcon icon) {
    icon_ = std::move(icon);
    const int edge = static_cast<int>(icon_.size);
    setFixedSize(edge + overhang, edge + overhang);
    update();
}

void EntryIconBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    icon_.paint(painter, QPointF(0, 0));
}

} // namespace fw
