/*
 * Shows a row of buttons of which at most one is selected, and keeps their flags in step with one
 * index. A mouse click, an arrow key and a value set by assistive technology all end in a
 * segment's click, whose handler updates the selection and then emits selectedByUser. setSelection
 * takes the same path through select() but emits nothing, so a caller can show a stored value
 * without it coming back as a user's choice.
 */
#include "gui/controls/SegmentedControl.h"

#include "gui/controls/ControlPaint.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace fw {

namespace {

constexpr int segmentHeight = 28;
constexpr int segmentPadding = 12;
constexpr int trackPadding = 3;

} // namespace

Segment::Segment(const QString& title, QWidget* parent)
    : PaintedButton(parent) {
    setText(title);
    setAccessibleName(title);
    setFixedHeight(segmentHeight);
    setFont(Fonts::sans(12));
}

void Segment::setSelected(bool selected) {
    if (selected == isSelected_) return;
    isSelected_ = selected;
    setFont(Fonts::sans(12, selected ? QFont::DemiBold : QFont::Normal));
    updateGeometry();
    update();
    QAccessible::State changed;
    // Marks the selected state as changed, in either direction; addAccessibleState gives the
    // current value.
    changed.selected = true;
    announceState(this, changed);
}

void Segment::addAccessibleState(QAccessible::State& state) const {
    state.selectable = true;
    state.selected = isSelected_;
}

QSize Segment::sizeHint() const {
    // Sized for the semibold title, so selecting a segment does not move its neighbours.
    const QFontMetrics bold(Fonts::sans(12, QFont::DemiBold));
    // Padding counts on both sides: a title 40 wide gives a segment of 40 + 2 * 12 = 64.
    return {bold.horizontalAdvance(text()) + 2 * segmentPadding, segmentHeight};
}

void Segment::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    // An unselected segment paints no background, so the track shows through behind its title.
    if (isSelected_) {
        // Shadow: black at 12%, one point down, softened by a faint outer edge.
        fillRounded(painter, box.translated(0, 1), 7, QColor(0, 0, 0, 20));
        fillRounded(painter, box.translated(0, 1).adjusted(0.5, 0, -0.5, 0), 7, QColor(0, 0, 0, 11));
        fillRounded(painter, box, 7, Qt::white);
    }
    painter.setPen(Palette::ink());
    painter.drawText(box, Qt::AlignCenter, text());
}

SegmentedControl::SegmentedControl(const QStringList& titles, int selection, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(trackPadding, trackPadding, trackPadding, trackPadding);
    row->setSpacing(2);
    for (int i = 0; i < titles.size(); ++i) {
        auto* segment = new Segment(titles[i], this);
        row->addWidget(segment);
        segments_.push_back(segment);
        // The arrow keys reach the focused segment, not this widget, so the control has to filter
        // each segment's events.
        segment->installEventFilter(this);
        connect(segment, &QAbstractButton::clicked, this, [this, i] {
            setSelection(i);
            emit selectedByUser(i);
        });
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    enableAccessibility();
    // Calls select() rather than setSelection(), so the initial selection is not announced as a
    // change.
    select(selection);
}

void SegmentedControl::setSelection(int index) {
    const int before = selection_;
    select(index);
    if (selection_ != before) announceValue(this, accessibleValue());
}

void SegmentedControl::select(int index) {
    // An index outside the row becomes -1, which equals no segment's position, so the loop below
    // deselects them all.
    if (index < 0 || index >= count()) index = -1;
    selection_ = index;
    for (int i = 0; i < count(); ++i) segment(i)->setSelected(i == index);
}

QString SegmentedControl::accessibleValue() const {
    return selection_ < 0 ? QString() : segment(selection_)->text();
}

std::optional<AccessibleControl::NumericValue> SegmentedControl::accessibleNumericValue() const {
    if (count() == 0) return std::nullopt;
    return NumericValue{selection_, 0, count() - 1};
}

// Goes through a click so that selectedByUser is emitted as for a user's choice. The index must
// lie within the row, since segment() throws otherwise.
void SegmentedControl::setAccessibleNumericValue(int index) { segment(index)->click(); }

bool SegmentedControl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right) return false;
    int at = -1;
    for (int i = 0; i < count(); ++i)
        if (segment(i) == watched) at = i;
    if (at < 0) return false;
    // Right-to-left layout swaps the keys: there Left gives false != true, so it moves to the next
    // higher index.
    const bool forward = (key == Qt::Key_Right) != (layoutDirection() == Qt::RightToLeft);
    const int next = at + (forward ? 1 : -1);
    // At either end the key does nothing, rather than moving the focus out of the control.
    if (next >= 0 && next < count()) {
        segment(next)->setFocus(Qt::TabFocusReason);
        segment(next)->click();
    }
    return true;
}

void SegmentedControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    fillRounded(painter, rect(), 9, Palette::sidebar());
}

} // namespace fw
