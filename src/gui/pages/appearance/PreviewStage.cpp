/*
 * Paints the dark desk and a soft shadow, and stacks the scaled picker, a caption and a test
 * button in one column on top. setPicker keeps the panel's frame in the picker's own unscaled
 * coordinates; paintEvent maps it through the scaler's contentRect and scale, so the shadow stays
 * under the drawing at whatever size it gets. The scaler's contentRectChanged signal leads back to
 * a repaint here, since a resize or new content moves the shadow too.
 */
#include "gui/pages/appearance/PreviewStage.h"

#include "gui/controls/ButtonStyles.h"
#include "gui/controls/ControlPaint.h"
#include "gui/pages/appearance/ScaledToFitWidth.h"
#include "gui/theme/DeskBackground.h"
#include "gui/theme/Fonts.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace fw {

namespace {

// A soft shadow under a rounded shape: black at 50%, `drop` points down, spread over `blur`,
// built from rings of falling strength (cheap enough to draw on every paint).
void paintPanelShadow(QPainter& painter, const QRectF& shape, qreal radius, qreal blur, qreal drop) {
    constexpr int steps = 10;
    painter.save();
    painter.setPen(Qt::NoPen);
    const QRectF base = shape.translated(0, drop);
    // The layers are whole filled shapes, not hollow rings, so they overlap and the darkness
    // builds up inwards. With a blur of 25 the outermost grows by 12.5 on each side and the
    // innermost by 1.25.
    for (int i = steps; i >= 1; --i) {
        const qreal grow = blur / 2 * i / steps;
        painter.setBrush(QColor(0, 0, 0, 128 / steps));
        painter.drawPath(roundedPath(base.adjusted(-grow, -grow, grow, grow), radius + grow));
    }
    painter.restore();
}

} // namespace

PreviewStage::PreviewStage(QWidget* parent)
    : QWidget(parent) {
    setAccessibleName("Preview");
    setMinimumHeight(minimumHeight);
    setMinimumWidth(280);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 32, 20, 32);
    column->setSpacing(16);

    picker_ = new ScaledToFitWidth(this);
    picker_->setAccessibleName("Picker preview");
    column->addWidget(picker_);
    connect(picker_, &ScaledToFitWidth::contentRectChanged, this, qOverload<>(&QWidget::update));

    caption_ = new QLabel(this);
    caption_->setFont(Fonts::sans(12));
    QPalette captionColours = caption_->palette();
    // An alpha of 179 out of 255 is about 70% white.
    captionColours.setColor(QPalette::WindowText, QColor(255, 255, 255, 179));
    caption_->setPalette(captionColours);
    caption_->setAlignment(Qt::AlignHCenter);
    column->addWidget(caption_, 0, Qt::AlignHCenter);

    testLink_ = new StyledButton("Open a test link", OnDarkButtonStyle{}, this);
    testLink_->setSymbol("link");
    testLink_->setAccessibleDescription("Shows the real picker with a sample link");
    column->addWidget(testLink_, 0, Qt::AlignHCenter);
    column->addStretch();
}

void PreviewStage::setPicker(std::unique_ptr<QWidget> picker, const QRectF& shellFrame, qreal shellRadius) {
    shellFrame_ = shellFrame;
    shellRadius_ = shellRadius;
    picker_->setContent(std::move(picker));
    update();
}

void PreviewStage::setCaption(const QString& caption) {
    caption_->setText(caption);
    caption_->setAccessibleName(caption);
}

void PreviewStage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    DeskBackground::paint(painter, rect(), cornerRadius);
    // The frame is empty until setPicker supplies one; until then the desk is drawn without a
    // shadow.
    if (shellFrame_.isEmpty()) return;
    const QRectF at = picker_->contentRect().translated(picker_->pos());
    const qreal scale = picker_->scale();
    // At a scale of 0.5, a frame at (40, 30) sized 600 by 400 lands (20, 15) from the drawing's
    // corner, sized 300 by 200.
    const QRectF shell(at.topLeft() + shellFrame_.topLeft() * scale, shellFrame_.size() * scale);
    // Keeps a shadow that reaches the edge from spilling past the desk's rounded corners.
    painter.setClipPath(roundedPath(rect(), cornerRadius));
    paintPanelShadow(painter, shell, shellRadius_ * scale, 25 * scale, 20 * scale);
}

} // namespace fw
