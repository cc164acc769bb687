#pragma once

#include <QColor>

namespace fw::Palette {

// The fixed colours of the settings window and the picker's dot and badge details. The same
// in light and dark appearance; each is built once and shared.
const QColor& ink();
const QColor& paper();
const QColor& sidebar();
const QColor& navHover();
const QColor& hairline();
const QColor& rowLine();
const QColor& control();
const QColor& muted();
const QColor& faint();
const QColor& selected();
const QColor& focus();
const QColor& chip();
const QColor& code();
const QColor& footer();
const QColor& good();
const QColor& hudDark();
const QColor& hudLight();

} // namespace fw::Palette
