/*
 * Small building blocks for pages: a titled field, drawing-only overlays and a rounded card. The
 * card paints in layers: its own white fill first, then the content, then a frame that covers the
 * square corners and draws the border. That only works while the frame is the topmost child and as
 * large as the card, which the resize and child event handlers see to.
 */
#include "gui/controls/SmallControls.h"

#include "gui/controls/ControlPaint.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"

#include <QChildEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace fw {

LabeledField::LabeledField(const QString& title, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , title_(new QLabel(title, this))
    , content_(content) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    title_->setFont(Fonts::sans(13, QFont::Medium));
    title_->setBuddy(content);
    column->addWidget(title_);
    column->addWidget(content, 0, Qt::AlignLeft);
    // A name the content already has is kept; the title only fills in for an empty one.
    if (content->accessibleName().isEmpty()) content->setAccessibleName(title);
}

Decoration::Decoration(QWidget* parent)
    : QFocusFrame(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_AcceptDrops, false);
    // Focus frames keep their parent from hearing of them; a layout holding one must hear when
    // it is deleted.
    setAttribute(Qt::WA_NoChildEventsForParent, false);
    setFocusPolicy(Qt::NoFocus);
}

namespace {

constexpr QSize gripBox(28, 44);
constexpr QSizeF gripDrawing(9, 13);
constexpr qreal dotDiameter = 3;

// Paints what lies outside the card's rounded shape in the colour behind it, then the border.
class CardFrame : public Decoration {
public:
    using Decoration::Decoration;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath outside;
        outside.addRect(rect());
        outside = outside.subtracted(roundedPath(rect(), Card::cornerRadius));
        // The frame's parent is the card, so the card's parent supplies the colour behind it. A
        // card without a parent falls back to its own palette.
        const QWidget* behind = parentWidget()->parentWidget();
        painter.fillPath(outside, (behind ? behind : parentWidget())->palette().color(QPalette::Window));
        strokeRoundedInside(painter, rect(), Card::cornerRadius, Palette::hairline(), 1);
    }
};

} // namespace

GripDots::GripDots(QWidget* parent)
    : Decoration(parent) {
    setFixedSize(gripBox);
}

QList<QPointF> GripDots::dotCentres() {
    // Centres the drawing in the box: (28 - 9) / 2 = 9.5 and (44 - 13) / 2 = 15.5, so the first
    // dot is centred at (11, 17).
    const QPointF origin((gripBox.width() - gripDrawing.width()) / 2,
                         (gripBox.height() - gripDrawing.height()) / 2);
    QList<QPointF> centres;
    for (qreal y : {1.5, 6.5, 11.5})
        for (qreal x : {1.5, 7.5}) centres.append(origin + QPointF(x, y));
    return centres;
}

void GripDots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::faint());
    // Zero at the fixed size; it keeps the dots centred should the widget be given another one.
    const QPointF offset((width() - gripBox.width()) / 2.0, (height() - gripBox.height()) / 2.0);
    for (const QPointF& centre : dotCentres())
        painter.drawEllipse(centre + offset, dotDiameter / 2, dotDiameter / 2);
}

Card::Card(QWidget* content, int padding, QWidget* parent)
    : QWidget(parent) {
    // Created before the content is added, so that childEvent already has a frame to raise when
    // the content arrives.
    frame_ = new CardFrame(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(padding, padding, padding, padding);
    box->setSpacing(0);
    box->addWidget(content);
    frame_->raise();
}

void Card::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    fillRounded(painter, rect(), cornerRadius, Qt::white);
}

void Card::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The frame is not in the layout, so nothing else makes it follow the card's size.
    frame_->setGeometry(rect());
    frame_->raise();
}

// The frame may be null here, because frame_ is assigned only after the frame's constructor has
// run with the card as parent.
void Card::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    // Whatever is added later still lies beneath the frame.
    if (event->added() && frame_ && event->child() != frame_) frame_->raise();
}

Card* card(QWidget* content, int padding) { return new Card(content, padding); }

} // namespace fw
