#pragma once

#include "gui/controls/PaintedButton.h"

#include <QAccessibleActionInterface>

namespace fw {

// A 16-point check mark and its label, spacing 10; a click anywhere on the row flips isOn.
// The label stays the accessible name when it is hidden; the value reads "On" or "Off".
class Checkbox : public PaintedButton {
    Q_OBJECT
    Q_PROPERTY(bool isOn READ isOn WRITE setOn NOTIFY toggledByUser)

public:
    explicit Checkbox(const QString& label, bool hidesLabel = false, QWidget* parent = nullptr);

    bool isOn() const { return isOn_; }
    // Sets the value the box shows, without telling anyone (the caller owns the value).
    void setOn(bool on);
    bool hidesLabel() const { return hidesLabel_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
    QString accessibleValue() const override { return isOn_ ? "On" : "Off"; }
    void addAccessibleState(QAccessible::State& state) const override;
    QStringList accessibleActionNames() const override {
        return {QAccessibleActionInterface::toggleAction()};
    }

signals:
    // The user clicked: `on` is the new value, already shown.
    void toggledByUser(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isOn_ = false;
    bool hidesLabel_;
};

} // namespace fw
