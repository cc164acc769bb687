/*
 * A fixed-size colour button that holds its own selected flag and reports it to assistive
 * technology. The flag changes through setSelected().
 */
#include "gui/pages/browsers/SwatchButton.h"

#include "gui/controls/ControlPaint.h"
#include "gui/theme/HexColor.h"
#include "gui/theme/Palette.h"

#include <QPainter>

namespace fw {

SwatchButton::SwatchButton(BrowserCatalog::Swatch swatch, QWidget* parent)
    : PaintedButton(parent)
    , swatch_(std::move(swatch)) {
    setAccessibleName(QString::fromStdString(swatch_.name));
    setFixedSize(28, 28);
}

// An unchanged value returns early, so nothing is announced twice. `changed` marks which state
// changed, not its new value, so its flag is true on deselection too.
void SwatchButton::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    QAccessible::State changed;
    changed.selected = true;
    announceState(this, changed);
    update();
}

void SwatchButton::addAccessibleState(QAccessible::State& state) const {
    state.selectable = true;
    state.selected = selected_;
}

void SwatchButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRounded(painter, rect(), 8, hexColor(swatch_.hex));
}

} // namespace fw
