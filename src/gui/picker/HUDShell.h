#pragma once

#include "gui/picker/PickerStyle.h"

#include <QWidget>

namespace fw {

// The rounded picker background: the HUD surface (over the blurred desktop when the window
// is translucent, opaque otherwise) with a 1-point border ring. In preview mode it casts its
// own drop shadow; in the panel the window's shadow serves.
class HUDShell : public QWidget {
    Q_OBJECT
public:
    HUDShell(const PickerStyle& style, double radius, QWidget* parent);
    double radius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PickerStyle& m_style;
    double m_radius;
};

} // namespace fw
