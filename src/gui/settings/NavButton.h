#pragma once

#include "gui/controls/PaintedButton.h"
#include "gui/settings/SettingsPage.h"

namespace fw {

// A sidebar button for one page: ink with paper text when current, the hover colour under the
// pointer, clear otherwise.
class NavButton : public PaintedButton {
    Q_OBJECT

public:
    explicit NavButton(SettingsPage item, QWidget* parent = nullptr);

    SettingsPage item() const { return item_; }
    bool isCurrent() const { return isCurrent_; }
    void setCurrent(bool current);

    QColor background() const;
    QColor foreground() const;
    QSize sizeHint() const override;
    void addAccessibleState(QAccessible::State& state) const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::PageTab; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SettingsPage item_;
    bool isCurrent_ = false;
};

} // namespace fw
