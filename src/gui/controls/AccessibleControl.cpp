/*
 * Connects painted widgets to Qt's accessibility system. A factory wraps a widget that is also an
 * AccessibleControl in a ControlInterface, which asks the control for its role, value, states and
 * actions on top of what QAccessibleWidget provides. Requests from assistive technology come in
 * through that interface, and changes go out through the announce functions.
 */
#include "gui/controls/AccessibleControl.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace fw {

namespace {

class ControlInterface : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    ControlInterface(QWidget* widget, AccessibleControl& control)
        : QAccessibleWidget(widget, control.accessibleRole())
        , control_(control) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The value interface is offered only while the control has a number, so a plain button
        // doesn't appear as a range from 0 to 0. The cast matters: the caller gets a void pointer
        // and needs the address of that base, not of the whole object.
        if (type == QAccessible::ValueInterface && control_.accessibleNumericValue())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return control_.accessibleValue();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        control_.addAccessibleState(s);
        return s;
    }

    QStringList actionNames() const override {
        QStringList names = control_.accessibleActionNames();
        // A disabled control loses its own actions but keeps those of the base class.
        if (!widget()->isEnabled()) names.clear();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        // Checked again here, since the control may have been disabled after its actions were
        // listed. Other names go to the base class.
        if (widget()->isEnabled() && control_.accessibleActionNames().contains(name)) {
            control_.doAccessibleAction(name);
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    QVariant currentValue() const override { return numeric().current; }
    QVariant minimumValue() const override { return numeric().minimum; }
    QVariant maximumValue() const override { return numeric().maximum; }
    QVariant minimumStepSize() const override { return 1; }
    void setCurrentValue(const QVariant& value) override {
        bool isNumber = false;
        const int wanted = value.toInt(&isNumber);
        const AccessibleControl::NumericValue range = numeric();
        // Values out of range are ignored, not clamped: with a range of 0 to 5, asking for 6
        // changes nothing.
        if (!isNumber || !widget()->isEnabled() || wanted < range.minimum || wanted > range.maximum) return;
        control_.setAccessibleNumericValue(wanted);
    }

private:
    AccessibleControl::NumericValue numeric() const {
        return control_.accessibleNumericValue().value_or(AccessibleControl::NumericValue{});
    }

    AccessibleControl& control_;
};

QAccessibleInterface* controlFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    auto* control = dynamic_cast<AccessibleControl*>(object);
    // Null tells Qt that this factory doesn't handle the object, so it can try others.
    if (!widget || !control) return nullptr;
    return new ControlInterface(widget, *control);
}

} // namespace

void AccessibleControl::enableAccessibility() {
    // The static initializer runs once per process, so any number of controls share one installed
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(controlFactory);
        return true;
    }();
    (void)installed;
}

void AccessibleControl::announceState(QObject* control, QAccessible::State changed) {
    // The event says which states changed, not their new values; a listener reads those through
    // state(), so change the control before announcing.
    QAccessibleStateChangeEvent event(control, changed);
    if (announcementWatcher) announcementWatcher(event);
    QAccessible::updateAccessibility(&event);
}

void AccessibleControl::announceValue(QObject* control, const QVariant& value) {
    QAccessibleValueChangeEvent event(control, value);
    if (announcementWatcher) announcementWatcher(event);
    QAccessible::updateAccessibility(&event);
}

} // namespace fw
