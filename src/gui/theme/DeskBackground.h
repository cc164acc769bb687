#pragma once

#include <QPointF>
#include <QWidget>

#include <vector>

namespace fw {

// A dark desk with a faint dot grid, drawn behind the picker preview.
class DeskBackground : public QWidget {
    Q_OBJECT
public:
    explicit DeskBackground(QWidget* parent = nullptr);

    // Top-left corners of the 2 × 2 dots covering an area of `size`, 22 points apart.
    static std::vector<QPointF> dotOrigins(QSizeF size);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fw
