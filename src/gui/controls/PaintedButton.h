#pragma once

#include "gui/controls/AccessibleControl.h"

#include <QAbstractButton>

namespace fw {

// A button that draws itself and has no press highlight of its own. Clicks do not take the
// keyboard focus, so the focus ring only ever follows Tab.
class PaintedButton : public QAbstractButton, public AccessibleControl {
    Q_OBJECT
    Q_PROPERTY(bool isHovered READ isHovered NOTIFY hoveredChanged)

public:
    explicit PaintedButton(QWidget* parent = nullptr);

    bool isHovered() const { return isHovered_; }
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    // Pressing through assistive technology clicks the button.
    QStringList accessibleActionNames() const override;
    void doAccessibleAction(const QString& name) override;
    // Corner radius of the keyboard focus ring drawn 2 points outside the button.
    virtual qreal focusRingRadius() const { return 10; }

signals:
    void hoveredChanged(bool hovered);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void setHovered(bool hovered);
    // The whole rectangle is the click area, whatever is drawn in it.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    bool isHovered_ = false;
};

} // namespace fw
