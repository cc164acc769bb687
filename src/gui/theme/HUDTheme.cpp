/*
 * Turns the theme setting into one dark or light flag and derives the picker's colours from it.
 * HUDTheme::from() settles the flag, and each colour method then picks between a dark and a light
 * variant, mostly a Palette colour or a translucent white or ink. Nothing is cached, so a change
 * to isDark shows in the next call.
 */
#include "gui/theme/HUDTheme.h"

#include "gui/theme/Palette.h"

#include <QGuiApplication>
#include <QPalette>

namespace fw {

namespace {
const QColor white(255, 255, 255);
const QColor black(0, 0, 0);
} // namespace

// Replaces the alpha the colour already had instead of multiplying it; 60 becomes an alpha of 0.6.
// The percentage must lie between 0 and 100.
QColor withOpacity(QColor color, double percent) {
    color.setAlphaF(static_cast<float>(percent / 100.0));
    return color;
}

// systemIsDark counts only for PickerTheme::system; the explicit choices ignore it. The accent
// keeps its default in every case.
HUDTheme HUDTheme::from(PickerTheme theme, bool systemIsDark) {
    HUDTheme result;
    switch (theme) {
    case PickerTheme::dark:
        result.isDark = true;
        break;
    case PickerTheme::light:
        result.isDark = false;
        break;
    case PickerTheme::system:
        result.isDark = systemIsDark;
        break;
    }
    return result;
}

bool systemAppearanceIsDark() {
    const QPalette palette = QGuiApplication::palette();
    // Compares the two lightness values rather than testing against a fixed threshold, so a
    // mid-grey window with lighter text still counts as dark. Equal values count as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

QColor HUDTheme::text() const { return isDark ? Palette::hudLight() : Palette::ink(); }
QColor HUDTheme::strongText() const { return isDark ? white : Palette::ink(); }
QColor HUDTheme::secondaryText() const { return isDark ? withOpacity(white, 60) : Palette::muted(); }
QColor HUDTheme::softText() const { return isDark ? withOpacity(white, 75) : Palette::muted(); }
QColor HUDTheme::separator() const { return withOpacity(isDark ? white : Palette::ink(), 8); }
QColor HUDTheme::controlFill() const {
    return isDark ? withOpacity(white, 8) : withOpacity(Palette::ink(), 6);
}
QColor HUDTheme::selectedFill() const {
    return isDark ? withOpacity(white, 9) : withOpacity(Palette::ink(), 6);
}
QColor HUDTheme::hoverRing() const {
    return isDark ? withOpacity(white, 22) : withOpacity(Palette::ink(), 20);
}
QColor HUDTheme::keyChipFill() const {
    return isDark ? withOpacity(white, 10) : withOpacity(Palette::ink(), 8);
}
QColor HUDTheme::keyChipText() const {
    return isDark ? withOpacity(white, 80) : withOpacity(Palette::ink(), 75);
}
// Slightly translucent in both modes, so whatever lies behind the picker shows through a little.
QColor HUDTheme::surface() const {
    return isDark ? withOpacity(Palette::hudDark(), 90) : withOpacity(Palette::paper(), 96);
}
QColor HUDTheme::border() const { return isDark ? withOpacity(white, 9) : withOpacity(black, 8); }
QColor HUDTheme::dotFill() const { return Palette::hudLight(); }
QColor HUDTheme::dotBorder() const { return isDark ? Palette::hudDark() : Palette::paper(); }
// The pill is inverted against the theme, light on dark and dark on light, so its text colours
// below are swapped as well.
QColor HUDTheme::captionPillFill() const { return isDark ? Palette::hudLight() : Palette::hudDark(); }
QColor HUDTheme::captionPillText() const { return isDark ? Palette::ink() : Palette::hudLight(); }
QColor HUDTheme::captionPillSecondaryText() const {
    return isDark ? Palette::muted() : withOpacity(white, 70);
}
QColor HUDTheme::error() const { return QColor(0xE8, 0x6F, 0x8C); }

} // namespace fw
