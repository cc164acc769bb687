#pragma once

#include "gui/controls/PaintedButton.h"

namespace fw {

// "Open a test link" with a link symbol, light text on a faint white pill: the button under
// the preview that shows the real picker.
class TestLinkButton : public PaintedButton {
    Q_OBJECT
public:
    explicit TestLinkButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fw
