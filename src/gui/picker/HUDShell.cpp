/*
 * Paints the rounded surface and border behind the picker's contents, and attaches a drop shadow
 * in preview mode only.
 */
#include "gui/picker/HUDShell.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

namespace fw {

HUDShell::HUDShell(const PickerStyle& style, double radius, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_radius(radius) {
    setFocusPolicy(Qt::NoFocus);
    if (style.isPreview) {
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(QColor(0, 0, 0, 128));
        shadow->setBlurRadius(25);
        shadow->setOffset(0, 20);
        // The widget takes ownership of the effect.
        setGraphicsEffect(shadow);
    }
}

void HUDShell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape(rect());
    QPainterPath outline;
    outline.addRoundedRect(shape, m_radius, m_radius);
    QColor surface = m_style.theme.surface();
    // Without a see-through window nothing shows through: the surface is drawn at full strength.
    if (!m_style.translucent) surface.setAlpha(255);
    painter.fillPath(outline, surface);
    painter.setPen(QPen(m_style.theme.border(), 1));
    // A pen 1 wide is centred on its path, so the half-unit inset keeps the whole stroke inside
    // the widget. The radius shrinks equally, from 18 to 17.5, to stay parallel to the fill.
    painter.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), m_radius - 0.5, m_radius - 0.5);
}

} // namespace fw
