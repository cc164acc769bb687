/*
 * Draws a row of the entry list and turns mouse work on it into signals. The main button holds the
 * entry and its state, and the row reads both from there when it paints or emits. A press on the
 * grip becomes a drag once the pointer has moved far enough; the drag carries the entry's id, and
 * the row that takes the drop emits that id with its own. Nothing here changes an entry: a new
 * look arrives through show().
 */
#include "gui/pages/browsers/EntryRow.h"

#include "gui/controls/Checkbox.h"
#include "gui/controls/ControlPaint.h"
#include "gui/controls/SmallControls.h"
#include "gui/pages/browsers/PagePieces.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace fw {

namespace {

constexpr qreal hiddenOpacity = 0.55;
constexpr int rowIconEdge = 34;

// Built anew at each paint of the main area, so there is no second copy of the icon to keep in
// step with the entry.
EntryIcon rowIcon(const Entry& entry, const EntryRowState& state) {
    EntryIcon icon;
    icon.entry = entry;
    icon.size = rowIconEdge;
    icon.corner = 9;
    icon.fontSize = 12;
    icon.dotSize = 16;
    icon.dotFill = Qt::white;
    icon.dotBorder = Palette::control();
    icon.customImage = state.customImage;
    icon.appIcon = state.appIcon;
    return icon;
}

// The label of a dragged entry, padded 6 points, as the drag's picture.
QPixmap dragPicture(const QWidget& source, const QString& label) {
    const QFont font = Fonts::sans(14, QFont::DemiBold);
    const QFontMetrics metrics(font);
    const qreal scale = source.devicePixelRatioF();
    const QSize size(metrics.horizontalAdvance(label) + 12, metrics.height() + 12);
    // The pixmap is sized in device pixels: at a ratio of 2, a 100 × 30 picture gets 200 × 60
    // pixels, and setting the ratio lets the painting below go on in points.
    QPixmap picture(size * scale);
    picture.setDevicePixelRatio(scale);
    // A new pixmap holds undefined pixels; clearing them also keeps the area outside the rounded
    // corners see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRounded(painter, QRectF(QPointF(0, 0), QSizeF(size)), 6, Palette::paper());
    painter.setFont(font);
    painter.setPen(Palette::ink());
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, label);
    return picture;
}

} // namespace

EntryRowButton::EntryRowButton(QWidget* parent)
    : PaintedButton(parent) {
    setFixedHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The list is the keyboard stop; its rows are reached with the arrow keys.
    setFocusPolicy(Qt::NoFocus);
}

void EntryRowButton::show(const Entry& entry, const EntryRowState& state) {
    // Compared before state_ is overwritten. Refreshing a row whose selection stays the same
    // announces nothing.
    const bool selectionChanged = state.isSelected != state_.isSelected;
    entry_ = entry;
    state_ = state;
    setAccessibleName(qs(entry_.style.label));
    setAccessibleDescription(qs(state_.subtitle + ", key " + state_.keyText));
    if (selectionChanged) {
        QAccessible::State changed;
        // True for a deselection as well: it marks which flag changed, while addAccessibleState()
        // gives the present value.
        changed.selected = true;
        announceState(this, changed);
    }
    update();
}

void EntryRowButton::addAccessibleState(QAccessible::State& state) const {
    state.selectable = true;
    state.selected = state_.isSelected;
}

void EntryRowButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isHovered()) fillRounded(painter, rect(), 8, withAlphaF(Palette::ink(), 0.04));

    const QRectF area = QRectF(rect()).adjusted(8, 0, -8, 0);
    // Centred in the height: (52 - 34) / 2 leaves 9 points above and below.
    rowIcon(entry_, state_).paint(painter, QPointF(area.left(), (height() - rowIconEdge) / 2.0));

    // The key chip at the trailing edge: at least 22 × 22, 6 points either side of its text.
    const QFont chipFont = Fonts::mono(11);
    const QString key = qs(state_.keyText);
    // A text 7 points wide would need 19 and gets the minimum of 22; one 20 points wide gets 32.
    const qreal chipWidth = std::max<qreal>(22, QFontMetricsF(chipFont).horizontalAdvance(key) + 12);
    const QRectF chip(area.right() - chipWidth, (height() - 22) / 2.0, chipWidth, 22);
    // A hidden entry keeps its key text but loses the fill behind it.
    if (entry_.isVisible) fillRounded(painter, chip, 6, Palette::chip());
    painter.setFont(chipFont);
    painter.setPen(Palette::muted());
    painter.drawText(chip, Qt::AlignCenter, key);

    // The text starts 8 + 34 + 12 = 54 points in and ends 12 before the chip, so a wider chip
    // leaves less room and the label and subtitle are elided sooner.
    const qreal textLeft = area.left() + rowIconEdge + 12;
    const QRectF text(textLeft, 0, chip.left() - 12 - textLeft, height());
    const QFont labelFont = Fonts::sans(14, QFont::DemiBold);
    const QFont subtitleFont = Fonts::sans(12);
    const qreal labelHeight = QFontMetricsF(labelFont).height();
    const qreal subtitleHeight = QFontMetricsF(subtitleFont).height();
    // Centres both lines and the 2 points between them as one block: heights of 17 and 15 give (52
    // - 17 - 2 - 15) / 2 = 9.
    const qreal top = (height() - labelHeight - 2 - subtitleHeight) / 2;
    painter.setFont(labelFont);
    painter.setPen(Palette::ink());
    painter.drawText(QRectF(text.left(), top, text.width(), labelHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(labelFont).elidedText(qs(entry_.style.label), Qt::ElideRight,
                                                        static_cast<int>(text.width())));
    painter.setFont(subtitleFont);
    painter.setPen(Palette::muted());
    painter.drawText(QRectF(text.left(), top + labelHeight + 2, text.width(), subtitleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(subtitleFont)
                         .elidedText(qs(state_.subtitle), Qt::ElideRight, static_cast<int>(text.width())));
}

EntryRow::EntryRow(QWidget* parent)
    : QWidget(parent)
    , grip_(new GripDots(this))
    , checkbox_(new Checkbox({}, true, this))
    , main_(new EntryRowButton(this)) {
    setAcceptDrops(true);
    // Without tracking, moves arrive only while a button is down, and the open hand would not
    // appear on hovering over the grip.
    setMouseTracking(true);
    // Clicking the checkbox must not take the keyboard focus from the list.
    checkbox_->setFocusPolicy(Qt::NoFocus);
    auto* layout = row(this, 2);
    layout->setContentsMargins(4, 4, 10, 4);
    layout->addWidget(grip_);
    layout->addWidget(checkbox_);
    layout->addSpacing(6);
    layout->addWidget(main_, 1);
    // Both handlers read the id when they run, not when they are connected, because the list
    // reuses rows for other entries.
    connect(checkbox_, &Checkbox::toggledByUser, this,
            [this](bool on) { emit visibilityToggled(entry().id, on); });
    connect(main_, &QAbstractButton::clicked, this, [this] { emit selectRequested(entry().id); });
}

void EntryRow::show(const Entry& entry, const EntryRowState& state) {
    main_->show(entry, state);
    checkbox_->setOn(entry.isVisible);
    checkbox_->setAccessibleName(qs("Show " + entry.style.label + " in the picker"));
    // The effect fades the row together with its children. It is made once and kept over later
    // refreshes of a hidden entry; setting null deletes it, as the widget owns its effect.
    if (entry.isVisible) {
        setGraphicsEffect(nullptr);
    } else if (!graphicsEffect()) {
        auto* dimmed = new QGraphicsOpacityEffect(this);
        dimmed->setOpacity(hiddenOpacity);
        setGraphicsEffect(dimmed);
    }
    update();
}

void EntryRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (main_->state().isSelected) {
        painter.fillRect(rect(), Palette::selected());
        // The list holds the keyboard focus for its rows: the selected row shows it.
        if (parentWidget() && parentWidget()->hasFocus())
            painter.fillRect(QRect(0, 0, 3, height()), Palette::focus());
    }
    // Drawn after the selection fill, which would otherwise cover the separator; the drop bar
    // comes last for the same reason.
    painter.fillRect(QRect(0, height() - 1, width(), 1), Palette::rowLine());
    if (dropTarget_) painter.fillRect(QRect(0, 0, width(), 2), Palette::focus());
}

// `position` must be in the row's coordinates, as the geometry of its child is.
bool EntryRow::overGrip(QPoint position) const { return grip_->geometry().contains(position); }

void EntryRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && overGrip(event->position().toPoint())) {
        pressedOnGrip_ = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
        // The base class would ignore the press and pass it to the parent; returning here leaves
        // it accepted by the row.
        return;
    }
    QWidget::mousePressEvent(event);
}

void EntryRow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The distance is the sum of both axes: with a start distance of 10, moving from (8, 20) to
    // (13, 26) gives 5 + 6 = 11 and starts the drag.
    if (pressedOnGrip_ && (event->buttons() & Qt::LeftButton) &&
        (at - *pressedOnGrip_).manhattanLength() >= QApplication::startDragDistance()) {
        // Forgotten first, because the release that ends the drag goes to the drag and not to
        // mouseReleaseEvent().
        pressedOnGrip_.reset();
        startDrag();
        return;
    }
    // While the grip is held, the closed hand stays, wherever the pointer is.
    if (!pressedOnGrip_) {
        if (overGrip(at))
            setCursor(Qt::OpenHandCursor);
        else
            unsetCursor();
    }
}

void EntryRow::mouseReleaseEvent(QMouseEvent* event) {
    pressedOnGrip_.reset();
    if (overGrip(event->position().toPoint()))
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
}

void EntryRow::leaveEvent(QEvent*) {
    if (!pressedOnGrip_) unsetCursor();
}

// Blocks until the drag is dropped or cancelled. The result is not looked at: the move is
// requested by the row that takes the drop, through dropped().
void EntryRow::startDrag() {
    auto* payload = new QMimeData;
    payload->setText(qs(entry().id));
    auto* drag = new QDrag(this);
    // The drag takes ownership of the payload.
    drag->setMimeData(payload);
    drag->setPixmap(dragPicture(*this, qs(entry().style.label)));
    drag->exec(Qt::MoveAction);
    unsetCursor();
}

void EntryRow::setDropTarget(bool target) {
    if (dropTarget_ == target) return;
    dropTarget_ = target;
    update();
}

// Accepting the enter event is what lets the leave and drop events follow. The test is for text
// alone, so dropped() can carry an id that is in no row, or this row's own; its receiver has to
// decide about both.
void EntryRow::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasText()) return;
    event->acceptProposedAction();
    setDropTarget(true);
}

void EntryRow::dragLeaveEvent(QDragLeaveEvent*) { setDropTarget(false); }

void EntryRow::dropEvent(QDropEvent* event) {
    // A drop is not followed by a leave event, so the bar is cleared here, before the check that
    // may return early.
    setDropTarget(false);
    const QString dragged = event->mimeData()->text();
    if (!event->mimeData()->hasText()) return;
    event->acceptProposedAction();
    // Only the first of several dropped lines is an id.
    emit dropped(dragged.section('\n', 0, 0).toStdString(), entry().id);
}

} // namespace fw
