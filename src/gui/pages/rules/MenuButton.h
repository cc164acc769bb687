#pragma once

#include "gui/controls/PaintedButton.h"

#include <QMenu>

#include <functional>

namespace fw {

// A button that shows its current choice and a chevron and opens a menu of choices, filled
// afresh each time it opens. Dark on the test panel, white with a border in the add form.
class MenuButton : public PaintedButton {
    Q_OBJECT

public:
    MenuButton(const QString& name, bool isDark, int buttonHeight, QWidget* parent = nullptr);

    // Called with the emptied menu whenever it is about to be shown.
    std::function<void(QMenu&)> fillMenu = [](QMenu&) {};
    // The menu as it would open now (filled, not shown).
    QMenu* menu();

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::ButtonMenu; }
    QString accessibleValue() const override { return text(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isDark_;
    QMenu menu_;
};

} // namespace fw
