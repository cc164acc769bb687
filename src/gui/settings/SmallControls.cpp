/*
 * Provides small layout and drawing widgets for the settings: a titled field, a dotted grip and a
 * padded card. The field and the card put a caller's widget into their own layout, which makes
 * them its parent, while the grip only paints itself.
 */
#include "gui/settings/SmallControls.h"

#include "gui/settings/ControlPaint.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"

#include <QPainter>
#include <QVBoxLayout>

namespace fw {

// `content` must not be null, since its accessible name is read here.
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
    // Left alignment lets the content keep its own preferred width instead of stretching across
    // the field.
    column->addWidget(content, 0, Qt::AlignLeft);
    // The title serves as the accessible name only when the content brings none of its own.
    if (content->accessibleName().isEmpty()) content->setAccessibleName(title);
}

namespace {

constexpr QSize gripBox(28, 44);
constexpr QSizeF gripDrawing(9, 13);
constexpr qreal dotDiameter = 3;

} // namespace

GripDots::GripDots(QWidget* parent)
    : QWidget(parent) {
    setFixedSize(gripBox);
    setAccessibleName({});
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

QList<QPointF> GripDots::dotCentres() {
    // Centres the drawing in the box: (28 - 9) / 2 = 9.5 and (44 - 13) / 2 = 15.5, so the first
    // dot is centred at (11, 17) and the last at (17, 27).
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
    // drawEllipse takes radii here, hence half the diameter.
    for (const QPointF& centre : dotCentres()) painter.drawEllipse(centre, dotDiameter / 2, dotDiameter / 2);
}

Card::Card(QWidget* content, int padding, QWidget* parent)
    : QWidget(parent) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(padding, padding, padding, padding);
    box->setSpacing(0);
    box->addWidget(content);
}

void Card::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    fillRounded(painter, rect(), 14, Qt::white);
    strokeRoundedInside(painter, rect(), 14, Palette::hairline(), 1);
}

// The new card has no parent, so the caller must put it in a layout or give it one.
Card* card(QWidget* content, int padding) { return new Card(content, padding); }

} // namespace fw
