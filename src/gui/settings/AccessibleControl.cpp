/*
 * Lets Qt's accessibility layer read painted widgets. Qt calls the factory with an object, and a
 * widget that is also an AccessibleControl gets an interface that takes the role once and asks the
 * control for value and state on each query.
 */
#include "gui/settings/AccessibleControl.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace fw {

namespace {

class ControlInterface : public QAccessibleWidget {
public:
    ControlInterface(QWidget* widget, const AccessibleControl& control)
        : QAccessibleWidget(widget, control.accessibleRole())
        , control_(control) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return control_.accessibleValue();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        control_.addAccessibleState(s);
        return s;
    }

private:
    const AccessibleControl& control_;
};

QAccessibleInterface* controlFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    const auto* control = dynamic_cast<const AccessibleControl*>(object);
    // Null tells Qt that this factory has no interface for the object.
    if (!widget || !control) return nullptr;
    return new ControlInterface(widget, *control);
}

} // namespace

void AccessibleControl::enableAccessibility() {
    // The static initializer runs once per process, so calls from many constructors install a
    // single factory.
    static const bool installed = [] {
        QAccessible::installFactory(controlFactory);
        return true;
    }();
    (void)installed;
}

} // namespace fw
