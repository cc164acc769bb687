/*
 * Keeps an unshown widget, renders it once into an image at natural size and paints that image
 * shrunk to the available width. Both the painted rectangle and the height asked of the layout
 * come from AppearancePreview::fitScale, so the space reserved matches the drawing. New content
 * drops the image, and the next paint makes it again.
 */
#include "gui/pages/appearance/ScaledToFitWidth.h"

#include "core/picker/AppearancePreview.h"

#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace fw {

ScaledToFitWidth::ScaledToFitWidth(QWidget* parent)
    : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

ScaledToFitWidth::~ScaledToFitWidth() = default;

void ScaledToFitWidth::setContent(std::unique_ptr<QWidget> content) {
    content_ = std::move(content);
    cache_ = QImage();
    const QSize size = content_ ? content_->size() : QSize();
    // The layout is asked to measure again just when the natural size differs, so a same-sized
    // replacement costs a repaint and no relayout.
    if (size != contentSize_) {
        contentSize_ = size;
        updateGeometry();
    }
    update();
    emit contentRectChanged();
}

double ScaledToFitWidth::scale() const {
    return AppearancePreview::fitScale(contentSize_.width(), available_);
}

QRectF ScaledToFitWidth::contentRect() const {
    const double factor = scale();
    const QSizeF scaled(contentSize_.width() * factor, contentSize_.height() * factor);
    return {QPointF((width() - scaled.width()) / 2, 0), scaled};
}

QSize ScaledToFitWidth::sizeHint() const { return contentSize_; }

// A zero minimum lets the layout make this narrower than the content's natural width, which is
// what brings the scaling into play.
QSize ScaledToFitWidth::minimumSizeHint() const { return {0, 0}; }

int ScaledToFitWidth::heightForWidth(int width) const {
    // Rounded up so the last partial row is not cut: a scaled height of 333.4 asks for 334.
    return static_cast<int>(
        std::ceil(contentSize_.height() * AppearancePreview::fitScale(contentSize_.width(), width)));
}

void ScaledToFitWidth::resizeEvent(QResizeEvent* event) {
    if (event->size().width() != available_) {
        available_ = event->size().width();
        updateGeometry();
    }
    emit contentRectChanged();
}

void ScaledToFitWidth::paintEvent(QPaintEvent*) {
    if (!content_ || contentSize_.isEmpty()) return;
    const qreal ratio = devicePixelRatioF();
    if (cache_.isNull()) {
        // Drawn once at natural size (the picker's own effects draw only at their true size),
        // then shrunk as an image on every paint.
        cache_ = QImage(contentSize_ * ratio, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, the painter works in logical units while the image holds device
        // pixels: at a ratio of 2, content 400 wide fills 800 pixels.
        cache_.setDevicePixelRatio(ratio);
        cache_.fill(Qt::transparent);
        QPainter painter(&cache_);
        // DrawChildren alone leaves out the content's window background, so uncovered areas stay
        // transparent and show what lies behind.
        content_->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(contentRect(), cache_);
}

} // namespace fw
