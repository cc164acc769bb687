#pragma once

#include "core/model/AppConfig.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPointF>

#include <optional>

class QPainter;

namespace fw {

// Lengths rounded to the nearest whole number, halves away from zero.
double roundedLength(double value);

// The icon of one entry: its badge, the application's own icon or the user's image, with an
// optional profile dot overhanging the bottom-right corner.
struct EntryIcon {
    Entry entry;
    double size = 52;
    std::optional<double> corner;
    std::optional<double> fontSize;
    std::optional<double> dotSize;
    QColor dotFill;
    QColor dotBorder;
    bool showsDot = true;
    // Loaded by the caller; null when there is none or it failed to load.
    QImage customImage;
    // The application's icon; null when none could be found (the badge is drawn instead).
    QIcon appIcon;

    double resolvedCorner() const { return corner.value_or(roundedLength(size * 0.26)); }
    double resolvedFontSize() const { return fontSize.value_or(roundedLength(size * 0.33)); }
    double resolvedDotSize() const { return dotSize.value_or(roundedLength(size * 0.37)); }

    enum class Kind { app, image, badge };
    // What is actually drawn: `app` and `image` fall back to the badge when their picture is missing.
    Kind drawnKind() const;
    bool drawsDot() const { return showsDot && !entry.style.avatar.empty(); }

    // Paints the icon in the square of edge `size` at `topLeft`.
    void paint(QPainter& painter, QPointF topLeft) const;
};

} // namespace fw
