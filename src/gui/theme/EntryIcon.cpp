/*
 * Paints an entry's icon as an application icon, a custom image or a lettered badge, with an
 * optional dot at the lower right. drawnKind settles which of the three is possible, paint calls
 * the matching helper, and the dot goes on last so that it overlaps the icon. The helpers rely on
 * that choice and do not check for missing pictures themselves.
 */
#include "gui/theme/EntryIcon.h"

#include "gui/theme/Fonts.h"
#include "gui/theme/HexColor.h"
#include "gui/theme/Palette.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace fw {

double roundedLength(double value) { return std::round(value); }

// A mode whose picture is missing falls back to the badge, so there is always something to draw.
EntryIcon::Kind EntryIcon::drawnKind() const {
    switch (entry.style.iconMode) {
    case IconMode::app:
        return appIcon.isNull() ? Kind::badge : Kind::app;
    case IconMode::image:
        return customImage.isNull() ? Kind::badge : Kind::image;
    case IconMode::badge:
        break;
    }
    return Kind::badge;
}

namespace {

QPainterPath roundedSquare(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void drawCentredText(QPainter& painter, const QRectF& rect, const QString& text, QFont font,
                     double tracking) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    painter.setFont(font);
    painter.drawText(rect, Qt::AlignCenter, text);
}

void paintBadge(QPainter& painter, const QRectF& rect, const EntryIcon& icon) {
    const QPainterPath shape = roundedSquare(rect, icon.resolvedCorner());
    painter.fillPath(shape, hexColor(icon.entry.style.colorHex));
    painter.save();
    // The clip makes the 2-point dark strip along the bottom follow the rounded corners.
    painter.setClipPath(shape);
    painter.fillRect(QRectF(rect.left(), rect.bottom() - 2, rect.width(), 2), QColor(0, 0, 0, 46));
    painter.restore();
    // Letter spacing follows the size before rounding: a 36-point icon with no font size set gives
    // 11.88, and so a spacing of about -0.24.
    const double unrounded = icon.fontSize.value_or(icon.size * 0.33);
    painter.setPen(Qt::white);
    drawCentredText(painter, rect, QString::fromStdString(icon.entry.style.mono),
                    Fonts::sans(static_cast<int>(icon.resolvedFontSize()), QFont::DemiBold),
                    -0.02 * unrounded);
}

void paintImage(QPainter& painter, const QRectF& rect, const EntryIcon& icon) {
    const QSizeF imageSize = icon.customImage.size();
    // Aspect fill: scale to cover the square, then crop the middle.
    const double scale = std::max(rect.width() / imageSize.width(), rect.height() / imageSize.height());
    // The part of the image that shows, in image pixels. A 200 × 100 image in a 40-point square
    // has a scale of 0.4, so 100 × 100 is taken, starting at (50, 0).
    const QSizeF cropped(rect.width() / scale, rect.height() / scale);
    const QRectF source(
        QPointF((imageSize.width() - cropped.width()) / 2, (imageSize.height() - cropped.height()) / 2),
        cropped);
    painter.save();
    painter.setClipPath(roundedSquare(rect, icon.resolvedCorner()));
    painter.drawImage(rect, icon.customImage, source);
    painter.restore();
}

void paintAppIcon(QPainter& painter, const QRectF& rect, const EntryIcon& icon) {
    // Application icons carry transparent margins; scaling by 1.2 makes them fill the square.
    const double edge = rect.width() * 1.2;
    // Reaches beyond `rect` by a tenth of its width on each side: a 36-point icon is drawn 43.2
    // wide, 3.6 over each edge.
    const QRectF target(rect.center() - QPointF(edge / 2, edge / 2), QSizeF(edge, edge));
    // Asks for device pixels, rounded up so that the pixmap is not requested too small: 43.2
    // points at a ratio of 2 need 87.
    const int pixels = static_cast<int>(std::ceil(edge * painter.device()->devicePixelRatioF()));
    const QPixmap pixmap = icon.appIcon.pixmap(QSize(pixels, pixels));
    painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}

void paintDot(QPainter& painter, const QRectF& rect, const EntryIcon& icon) {
    const double d = icon.resolvedDotSize();
    // The dot sticks out of the square by 4 points to the right and below, so the caller must
    // leave room for it.
    const QRectF dot(rect.right() - d + 4, rect.bottom() - d + 4, d, d);
    // Follows the chosen mode, not what is drawn: an app or image entry keeps its coloured dot
    // even when it fell back to the badge.
    const bool badge = icon.entry.style.iconMode == IconMode::badge;
    painter.setPen(Qt::NoPen);
    painter.setBrush(badge ? icon.dotFill : hexColor(icon.entry.style.colorHex));
    painter.drawEllipse(dot);
    // A 2-point ring inside the edge: stroke centred 1 point in.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(icon.dotBorder, 2));
    painter.drawEllipse(dot.adjusted(1, 1, -1, -1));
    painter.setPen(badge ? Palette::ink() : QColor(Qt::white));
    drawCentredText(painter, dot, QString::fromStdString(icon.entry.style.avatar),
                    Fonts::sans(static_cast<int>(roundedLength(d * 0.5)), QFont::Bold), 0);
}

} // namespace

void EntryIcon::paint(QPainter& painter, QPointF topLeft) const {
    const QRectF rect(topLeft, QSizeF(size, size));
    // One save covers the pens, brushes, fonts and hints changed by the helpers, so the caller's
    // painter comes back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Kind kind = drawnKind();
    switch (kind) {
    case Kind::app:
        paintAppIcon(painter, rect, *this);
        break;
    case Kind::image:
        paintImage(painter, rect, *this);
        break;
    case Kind::badge:
        paintBadge(painter, rect, *this);
        break;
    }
    if (drawsDot()) paintDot(painter, rect, *this);
    painter.restore();
}

} // namespace fw
