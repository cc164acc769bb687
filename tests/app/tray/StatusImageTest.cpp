#include "app/tray/StatusImage.h"

#include "app/tray/PanelInk.h"

#include <QPainter>

#include <cstdlib>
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
    const QIcon plain = statusIcon(false, StatusInk{Qt::black, std::nullopt});
    const QIcon dotted = statusIcon(true, StatusInk{Qt::black, std::nullopt});
    for (int side : {16, 22, 24, 48}) {
        EXPECT_TRUE(plain.availableSizes().contains(QSize(side, side))) << side;
        const QImage a = plain.pixmap(QSize(side, side)).toImage();
        const QImage b = dotted.pixmap(QSize(side, side)).toImage();
        EXPECT_EQ(a.size(), QSize(side, side));
        EXPECT_NE(a, b) << side;
    }
}

// Without the panel's colour the mark reads on any panel: over black and over white alike,
// plenty of its pixels stand well apart from the background.
TEST(StatusImage, UnknownPanelGetsAMarkThatReadsOnDarkAndLight) {
    const StatusInk ink = statusInkFor(std::nullopt);
    ASSERT_TRUE(ink.halo);
    QImage mark = statusImage(false, ink.ink, 4.0, ink.halo);
    mark.setDevicePixelRatio(1.0); // compared pixel for pixel
    for (const QColor background : {QColor(Qt::black), QColor(Qt::white), QColor(0x30, 0x30, 0x30)}) {
        QImage seen(mark.size(), QImage::Format_RGB32);
        seen.fill(background);
        {
            QPainter painter(&seen);
            painter.drawImage(QPoint(0, 0), mark);
        }
        int distinct = 0;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                distinct += std::abs(qGray(seen.pixel(x, y)) - qGray(background.rgb())) > 100;
        EXPECT_GT(distinct, 150) << background.name().toStdString();
    }
    // A panel that says its colour gets exactly that, with nothing drawn around it.
    EXPECT_EQ(statusInkFor(QColor(10, 20, 30)), (StatusInk{QColor(10, 20, 30), std::nullopt}));
}

TEST(PanelInk, ReadsTheTraysForegroundFromItsSixteenBitChannels) {
    EXPECT_EQ(trayForeground({0xFFFF, 0x8000, 0x0000, 1, 2, 3, 4, 5, 6, 7, 8, 9}), QColor(255, 128, 0));
    EXPECT_EQ(trayForeground({0x1234, 0x5678, 0x9ABC}), QColor(0x12, 0x56, 0x9A));
    EXPECT_EQ(trayForeground({0xFFFF, 0xFFFF}), std::nullopt);
    EXPECT_EQ(trayForeground({}), std::nullopt);
}

} // namespace
} // namespace fw
