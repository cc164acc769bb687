#pragma once

#include "gui/controls/PaintedButton.h"

#include <QAccessibleActionInterface>

namespace fw {

// A 14-point ring and a label, spacing 8. A click emits clicked() even when the row is already
// on; the caller decides what is on.
class RadioRow : public PaintedButton {
    Q_OBJECT

public:
    explicit RadioRow(const QString& label, bool isOn = false, QWidget* parent = nullptr);

    bool isOn() const { return isOn_; }
    void setOn(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QAccessible::Role accessibleRole() const override { return QAccessible::RadioButton; }
    void addAccessibleState(QAccessible::State& state) const override;
    QStringList accessibleActionNames() const override {
        return {QAccessibleActionInterface::toggleAction()};
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isOn_;
};

} // namespace fw
