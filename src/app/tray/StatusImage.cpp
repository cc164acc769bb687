#include "app/tray/StatusImage.h"

#include "gui/theme/ForkGlyph.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace fw {

QImage statusImage(bool showsDot, const QColor& ink, qreal scale) {
    const int pixels = qRound(statusImageSize * scale);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(scale);

    // Painted in device-independent units: the 24-unit design square spans the whole image.
    const qreal u = statusImageSize / 24.0;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    ForkGlyph::paint(painter, QRectF(0, 0, statusImageSize, statusImageSize), ink, 2.2 * u);
    if (showsDot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QRectF(17 * u, 9.5 * u, 5 * u, 5 * u));
    }
    return image;
}

QIcon statusIcon(bool showsDot, const QColor& ink) {
    QIcon icon;
    for (int side : {16, 18, 22, 24, 32, 36, 48, 64}) {
        QImage image = statusImage(showsDot, ink, qreal(side) / statusImageSize);
        image.setDevicePixelRatio(1.0);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QColor statusInk(const QPalette& palette) {
    QColor ink = palette.color(QPalette::Active, QPalette::WindowText);
    ink.setAlpha(255);
    return ink;
}

} // namespace fw
