#pragma once

#include "core/model/Enums.h"

#include <QColor>

namespace fw {

// The picker's colour theme. Every picker colour is a role derived from `isDark`.
struct HUDTheme {
    bool isDark = true;
    QColor accent = QColor(0xF2, 0xA3, 0x3A);

    // `system` follows the appearance in effect for the view.
    static HUDTheme from(PickerTheme theme, bool systemIsDark);
    static HUDTheme dark() { return from(PickerTheme::dark, true); }
    static HUDTheme light() { return from(PickerTheme::light, false); }

    QColor text() const;
    QColor strongText() const;
    QColor secondaryText() const;
    QColor softText() const;
    QColor separator() const;
    QColor controlFill() const;
    QColor selectedFill() const;
    QColor hoverRing() const;
    QColor keyChipFill() const;
    QColor keyChipText() const;
    QColor surface() const;
    QColor border() const;
    QColor dotFill() const;
    QColor dotBorder() const;
    QColor captionPillFill() const;
    QColor captionPillText() const;
    QColor captionPillSecondaryText() const;
    QColor error() const;

    bool operator==(const HUDTheme&) const = default;
};

// Whether the desktop's own colours are dark (light text on a dark window).
bool systemAppearanceIsDark();

// `color` at `percent` % opacity.
QColor withOpacity(QColor color, double percent);

} // namespace fw
