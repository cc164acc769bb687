#include "app/tray/StatusImage.h"

#include <QPalette>

#include <gtest/gtest.h>

namespace fw {
namespace {

// Pixels of `image` (device pixels) inside `rect`, given in 24-unit design coordinates.
QRect designRect(const QImage& image, double x, double y, double w, double h) {
    const double u = image.width() / 24.0;
    return QRectF(x * u, y * u, w * u, h * u).toAlignedRect();
}

TEST(StatusImage, IsEighteenPointsSquareAtEveryScale) {
    for (qreal scale : {1.0, 2.0, 1.5}) {
        const QImage image = statusImage(false, Qt::black, scale);
        EXPECT_EQ(image.size(), QSize(qRound(18 * scale), qRound(18 * scale))) << scale;
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(18, 18)) << scale;
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "corners stay transparent";
    }
}

TEST(StatusImage, StrokesTheForkInTheInk) {
    const QColor ink(200, 40, 90);
    const QImage image = statusImage(false, ink, 4.0); // 72 px: u = 3 px
    // Middle of the stem (4u..10u at y = 12u), of both prong ends (16u..20u at y = 6u and 18u).
    for (QPoint design : {QPoint(7, 12), QPoint(18, 6), QPoint(18, 18)}) {
        const QColor pixel = image.pixelColor(design * 3);
        EXPECT_EQ(pixel.alpha(), 255) << design.x() << "," << design.y();
        EXPECT_EQ(pixel.rgb(), ink.rgb());
    }
    // Nothing between the prongs without the dot, nor left of the stem's round cap.
    EXPECT_EQ(image.pixelColor(QPoint(19, 12) * 3).alpha(), 0);
    EXPECT_EQ(image.pixelColor(QPoint(2, 12) * 3).alpha(), 0);
}

TEST(StatusImage, DotChangesOnlyItsOwnRectangle) {
    for (qreal scale : {1.0, 2.0}) {
        const QImage plain = statusImage(false, Qt::white, scale);
        const QImage dotted = statusImage(true, Qt::white, scale);
        const QRect dot = designRect(plain, 17, 9.5, 5, 5);
        int changedInside = 0;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                const bool changed = plain.pixel(x, y) != dotted.pixel(x, y);
                if (dot.contains(x, y))
                    changedInside += changed;
                else
                    EXPECT_FALSE(changed) << "pixel " << x << "," << y << " at scale " << scale;
            }
        }
        // The inscribed circle covers about π/4 of its square.
        EXPECT_GE(changedInside, dot.width() * dot.height() / 2) << scale;
        EXPECT_EQ(dotted.pixelColor(dot.center()).rgba(), QColor(Qt::white).rgba());
    }
}

TEST(StatusImage, IconOffersCrispSizesAndTheDot) {
    const QIcon plain = statusIcon(false, Qt::black);
    const QIcon dotted = statusIcon(true, Qt::black);
    for (int side : {16, 22, 24, 48}) {
        EXPECT_TRUE(plain.availableSizes().contains(QSize(side, side))) << side;
        const QImage a = plain.pixmap(QSize(side, side)).toImage();
        const QImage b = dotted.pixmap(QSize(side, side)).toImage();
        EXPECT_EQ(a.size(), QSize(side, side));
        EXPECT_NE(a, b) << side;
    }
}

TEST(StatusImage, InkIsThePaletteTextColourMadeOpaque) {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(240, 240, 240, 128));
    EXPECT_EQ(statusInk(dark), QColor(240, 240, 240));
    QPalette light;
    light.setColor(QPalette::WindowText, QColor(10, 10, 10));
    EXPECT_EQ(statusInk(light), QColor(10, 10, 10));
}

} // namespace
} // namespace fw
