#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;

namespace fw {

// What a painted control tells assistive technology and lets it do: its role, a value ("On", a
// number), states such as checked or selected, the actions its role implies (press, toggle,
// increase, decrease) and, for controls with a position in a range, a value it can set. The
// name is the widget's accessibleName.
class AccessibleControl {
public:
    // A whole-number value within [minimum, maximum], e.g. a stepper's count or a segment index.
    struct NumericValue {
        int current = 0;
        int minimum = 0;
        int maximum = 0;
    };

    virtual ~AccessibleControl() = default;

    virtual QAccessible::Role accessibleRole() const = 0;
    virtual QString accessibleValue() const { return {}; }
    virtual void addAccessibleState(QAccessible::State& state) const { (void)state; }
    // Names from QAccessibleActionInterface (pressAction(), toggleAction(), ...).
    virtual QStringList accessibleActionNames() const { return {}; }
    // Runs one of accessibleActionNames() as if the user had done it; only called while enabled.
    virtual void doAccessibleAction(const QString& name) { (void)name; }
    virtual std::optional<NumericValue> accessibleNumericValue() const { return std::nullopt; }
    // Sets the value as the user would; only called while enabled, with a value in range.
    virtual void setAccessibleNumericValue(int value) { (void)value; }

    // Sees every announcement before Qt does. Qt passes announcements on only while an
    // assistive technology listens, so tests watch them here.
    static inline std::function<void(QAccessibleEvent&)> announcementWatcher;

protected:
    // Installs the accessibility factory for painted controls; call from each constructor.
    static void enableAccessibility();
    // Tells assistive technology that the states in `changed` of `control` changed.
    static void announceState(QObject* control, QAccessible::State changed);
    static void announceValue(QObject* control, const QVariant& value);
};

} // namespace fw
