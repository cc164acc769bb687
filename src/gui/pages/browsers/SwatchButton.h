#pragma once

#include "core/browsers/BrowserCatalog.h"
#include "gui/controls/PaintedButton.h"

namespace fw {

// One badge colour: a 28 × 28 rounded square, ringed in ink 3 points outside it when it is the
// entry's colour. Named after the colour for assistive technology, which also hears whether it
// is selected.
class SwatchButton : public PaintedButton {
    Q_OBJECT

public:
    explicit SwatchButton(BrowserCatalog::Swatch swatch, QWidget* parent = nullptr);

    const BrowserCatalog::Swatch& swatch() const { return swatch_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    QSize sizeHint() const override { return {28, 28}; }
    void addAccessibleState(QAccessible::State& state) const override;
    qreal focusRingRadius() const override { return 10; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BrowserCatalog::Swatch swatch_;
    bool selected_ = false;
};

} // namespace fw
