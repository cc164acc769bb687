#pragma once

#include "gui/controls/PaintedButton.h"

#include <QPointer>
#include <QWidget>

namespace fw {

// The keyboard focus ring of one window: a 2-point ring in the focus colour, 2 points outside
// whichever painted button has the keyboard focus. Buttons take focus only from Tab, so a click
// never shows it.
class FocusRing : public QWidget {
    Q_OBJECT

public:
    explicit FocusRing(QWidget* window);

    // The button the ring is drawn around, or none.
    PaintedButton* target() const { return target_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* focused);
    void place();
    void watchAncestors(bool watch);

    QPointer<PaintedButton> target_;
};

} // namespace fw
