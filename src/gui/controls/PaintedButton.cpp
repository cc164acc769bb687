/*
 * Gives self-drawn buttons their shared behaviour: Tab-only focus, a hover state that repaints and
 * signals, and a press action for assistive technology.
 */
#include "gui/controls/PaintedButton.h"

#include <QAccessibleActionInterface>

namespace fw {

PaintedButton::PaintedButton(QWidget* parent)
    : QAbstractButton(parent) {
    enableAccessibility();
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

QStringList PaintedButton::accessibleActionNames() const {
    return {QAccessibleActionInterface::pressAction()};
}

// The name is ignored because each action offered means a click; Checkbox offers toggle instead of
// press and relies on this too.
void PaintedButton::doAccessibleAction(const QString&) { click(); }

void PaintedButton::enterEvent(QEnterEvent* event) {
    setHovered(true);
    QAbstractButton::enterEvent(event);
}

void PaintedButton::leaveEvent(QEvent* event) {
    setHovered(false);
    QAbstractButton::leaveEvent(event);
}

void PaintedButton::setHovered(bool hovered) {
    if (hovered == isHovered_) return;
    isHovered_ = hovered;
    update();
    emit hoveredChanged(hovered);
}

} // namespace fw
