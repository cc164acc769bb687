#pragma once

#include "gui/controls/PaintedButton.h"

#include <QWidget>

namespace fw {

// A 32 × 32 step button of a CountStepper: ink text when enabled, faint and inert when not.
class StepButton : public PaintedButton {
    Q_OBJECT

public:
    StepButton(const QString& symbol, const QString& label, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// "−", the value in mono digits, "+". Each step moves the value by one; the buttons are
// enabled only while the step stays toward the range. A value outside the range is left as it
// is until the user steps it.
class CountStepper : public QWidget, public AccessibleControl {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY steppedByUser)

public:
    CountStepper(int value, int lowest, int highest, const QString& lessLabel, const QString& moreLabel,
                 QWidget* parent = nullptr);

    int value() const { return value_; }
    // Shows `value`, without telling anyone.
    void setValue(int value);
    StepButton* lessButton() const { return less_; }
    StepButton* moreButton() const { return more_; }

    // A spin box for assistive technology: increase and decrease act like the buttons, and a
    // value set within the range counts as the user's.
    QAccessible::Role accessibleRole() const override { return QAccessible::SpinBox; }
    QString accessibleValue() const override { return QString::number(value_); }
    QStringList accessibleActionNames() const override;
    void doAccessibleAction(const QString& name) override;
    std::optional<NumericValue> accessibleNumericValue() const override;
    void setAccessibleNumericValue(int value) override;

signals:
    void steppedByUser(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Up and + step up, Down and − step down, on either focused button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int delta);
    void updateButtons();

    int value_;
    int lowest_;
    int highest_;
    StepButton* less_;
    StepButton* more_;
    QWidget* valueArea_;
};

} // namespace fw
