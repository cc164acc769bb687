/*
 * Draws the tray icon, a fork glyph with an optional dot and an optional halo behind both, and
 * bundles it at fixed pixel sizes. statusInkFor chooses the colours that statusIcon hands to
 * statusImage.
 */
#include "app/tray/StatusImage.h"

#include "gui/theme/ForkGlyph.h"

#include <QPainter>
#include <QPixmap>

namespace fw {

QImage statusImage(bool showsDot, const QColor& ink, qreal scale, std::optional<QColor> halo) {
    const int pixels = qRound(statusImageSize * scale);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(scale);

    // Painted in device-independent units: the 24-unit design square spans the whole image.
    const qreal u = statusImageSize / 24.0;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(0, 0, statusImageSize, statusImageSize);
    // In design units the dot is 5 wide and centred at (19.5, 12).
    const QRectF dot(17 * u, 9.5 * u, 5 * u, 5 * u);
    if (halo) {
        // Drawn opaque and then faded as a whole, so crossing strokes do not darken each other.
        QImage outline(image.size(), QImage::Format_ARGB32_Premultiplied);
        outline.fill(Qt::transparent);
        outline.setDevicePixelRatio(scale);
        {
            // The inner scope ends this painter before the outline is drawn into the image.
            QPainter under(&outline);
            under.setRenderHint(QPainter::Antialiasing);
            const QColor solid(halo->red(), halo->green(), halo->blue());
            // The glyph's 2.2 units plus 1.2 on each side make 4.6.
            ForkGlyph::paint(under, square, solid, 2.2 * u + 2 * 1.2 * u);
            if (showsDot) {
                // The pen straddles the edge, so the dot grows by 0.6 units all round.
                under.setPen(QPen(solid, 1.2 * u));
                under.setBrush(solid);
                under.drawEllipse(dot);
            }
        }
        painter.setOpacity(halo->alphaF());
        painter.drawImage(QPointF(0, 0), outline);
        painter.setOpacity(1.0);
    }
    ForkGlyph::paint(painter, square, ink, 2.2 * u);
    if (showsDot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(dot);
    }
    return image;
}

QIcon statusIcon(bool showsDot, const StatusInk& ink) {
    QIcon icon;
    for (int side : {16, 18, 22, 24, 32, 36, 48, 64}) {
        // The scale cancels statusImageSize, so the image is `side` pixels wide.
        QImage image = statusImage(showsDot, ink.ink, qreal(side) / statusImageSize, ink.halo);
        // Back to 1.0 so that the icon lists each pixmap under its real pixel size.
        image.setDevicePixelRatio(1.0);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

StatusInk statusInkFor(const std::optional<QColor>& panelForeground) {
    // rgb() drops any alpha, and a colour the panel chose needs no halo.
    if (panelForeground) return {QColor(panelForeground->rgb()), std::nullopt};
    // Without a panel colour the ground is unknown: light ink gets a black halo at 170/255, about
    // two thirds opaque.
    return {QColor(0xF4, 0xF3, 0xF0), QColor(0, 0, 0, 170)};
}

} // namespace fw
