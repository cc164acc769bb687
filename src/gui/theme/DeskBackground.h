#pragma once

#include <QPointF>
#include <QWidget>

#include <vector>

class QPainter;

namespace fw {

// A dark desk with a faint dot grid, drawn behind the picker preview.
class DeskBackground : public QWidget {
    Q_OBJECT
public:
    explicit DeskBackground(QWidget* parent = nullptr);

    // Top-left corners of the 2 × 2 dots covering an area of `size`, 22 points apart.
    static std::vector<QPointF> dotOrigins(QSizeF size);
    // Draws the desk over `area`, its corners rounded by `cornerRadius` (0: square).
    static void paint(QPainter& painter, const QRectF& area, qreal cornerRadius = 0);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fw
