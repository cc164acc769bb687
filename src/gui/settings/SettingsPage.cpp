/*
 * Gives each settings page its title, its lookup by name and its painted symbol. The lookup is
 * built on the titles, so changing a title also changes the name that finds the page. Symbol
 * coordinates are fractions of a square's edge, which lets the shapes scale with the rectangle,
 * while stroke width and corner radii stay fixed.
 */
#include "gui/settings/SettingsPage.h"

#include <QPainter>

#include <optional>

namespace fw {

QString title(SettingsPage page) {
    switch (page) {
    case SettingsPage::browsers:
        return "Browsers";
    case SettingsPage::appearance:
        return "Appearance";
    case SettingsPage::rules:
        return "Rules";
    }
    return {};
}

std::optional<SettingsPage> settingsPageNamed(const QString& name) {
    // Only the title is lowered, so "rules" matches and "Rules" does not.
    for (SettingsPage page : allSettingsPages)
        if (title(page).toLower() == name) return page;
    return std::nullopt;
}

void paintPageSymbol(QPainter& painter, SettingsPage page, const QRectF& rect, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // A 16 × 14 rectangle gives a square of edge 14, centred with 1 to spare at left and right.
    const qreal s = std::min(rect.width(), rect.height());
    const QRectF box(rect.center() - QPointF(s / 2, s / 2), QSizeF(s, s));
    switch (page) {
    case SettingsPage::browsers: {
        const QRectF frame = box.adjusted(0.08 * s, 0.16 * s, -0.08 * s, -0.16 * s);
        painter.drawRoundedRect(frame, 2, 2);
        painter.drawLine(QPointF(frame.left(), frame.top() + 0.2 * s),
                         QPointF(frame.right(), frame.top() + 0.2 * s));
        break;
    }
    case SettingsPage::appearance: {
        // Margin, cell, gap and cell add up to 0.08 + 0.36 + 0.12 + 0.36 = 0.92, leaving the same
        // 0.08 on the far side.
        const qreal cell = 0.36 * s;
        const qreal gap = 0.12 * s;
        const QPointF origin = box.topLeft() + QPointF(0.08 * s, 0.08 * s);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                painter.drawRoundedRect(
                    QRectF(origin + QPointF(column * (cell + gap), row * (cell + gap)), QSizeF(cell, cell)),
                    1.5, 1.5);
        break;
    }
    case SettingsPage::rules: {
        const qreal indents[] = {0.0, 0.25, 0.25};
        for (int line = 0; line < 3; ++line) {
            const qreal y = box.top() + (0.25 + 0.25 * line) * s;
            // The dot sits at 0.1 of the edge, or 0.35 when indented; its line starts 0.2 further
            // on and ends at 0.94.
            const qreal x = box.left() + (0.1 + indents[line]) * s;
            painter.drawPoint(QPointF(x, y));
            painter.drawLine(QPointF(x + 0.2 * s, y), QPointF(box.right() - 0.06 * s, y));
        }
        break;
    }
    }
    painter.restore();
}

} // namespace fw
