/*
 * Draws an on/off box with a label and flips it on a click. The value lives in isOn_, not in
 * QAbstractButton's checked state; a click goes through setOn(), which repaints and announces the
 * change, and only then emits toggledByUser.
 */
#include "gui/controls/Checkbox.h"

#include "gui/theme/CheckMark.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"

#include <QPainter>

namespace fw {

namespace {

constexpr int markSize = 16;
constexpr int spacing = 10;

} // namespace

Checkbox::Checkbox(const QString& label, bool hidesLabel, QWidget* parent)
    : PaintedButton(parent)
    , hidesLabel_(hidesLabel) {
    setText(label);
    setAccessibleName(label);
    setFont(Fonts::sans(13));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        setOn(!isOn_);
        emit toggledByUser(isOn_);
    });
}

void Checkbox::setOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    update();
    // The flag says which state changed, not its new value, so it is set when the box is switched
    // off too.
    QAccessible::State changed;
    changed.checked = true;
    announceState(this, changed);
}

void Checkbox::addAccessibleState(QAccessible::State& state) const {
    state.checkable = true;
    state.checked = isOn_;
}

QSize Checkbox::sizeHint() const {
    // Without the label the gap goes as well; with a 50-wide label the row is 16 + 10 + 50 = 76
    // wide.
    if (hidesLabel_) return {markSize, markSize};
    const QFontMetrics metrics(font());
    return {markSize + spacing + metrics.horizontalAdvance(text()), std::max(markSize, metrics.height())};
}

void Checkbox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF mark(0, (height() - markSize) / 2.0, markSize, markSize);
    paintCheckMark(painter, mark, isOn_, Palette::ink(), Qt::white, Palette::faint());
    if (hidesLabel_) return;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(markSize + spacing, 0, width() - markSize - spacing, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace fw
