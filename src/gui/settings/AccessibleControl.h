#pragma once

#include <QAccessible>
#include <QString>

namespace fw {

// What a painted control tells assistive technology: its role, a value ("On", a number) and
// states such as checked or selected. The name is the widget's accessibleName.
class AccessibleControl {
public:
    virtual ~AccessibleControl() = default;

    virtual QAccessible::Role accessibleRole() const = 0;
    virtual QString accessibleValue() const { return {}; }
    virtual void addAccessibleState(QAccessible::State& state) const { (void)state; }

protected:
    // Installs the accessibility factory for painted controls; call from each constructor.
    static void enableAccessibility();
};

} // namespace fw
