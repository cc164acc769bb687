#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace fw {

// Paints a check box of edge `rect.width()`: filled with `tint` and a heavy check in `ink`
// when on, a 1-point ring in `border` when off.
void paintCheckMark(QPainter& painter, const QRectF& rect, bool isOn, const QColor& tint, const QColor& ink,
                    const QColor& border);

// The check box as a small widget. It only draws; whoever hosts it toggles `isOn`.
class CheckMark : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool isOn READ isOn WRITE setOn NOTIFY isOnChanged)
public:
    explicit CheckMark(QWidget* parent = nullptr);

    bool isOn() const { return m_isOn; }
    void setOn(bool on);
    void setColors(const QColor& tint, const QColor& ink, const QColor& border);
    void setEdge(int size);

    QSize sizeHint() const override { return {m_size, m_size}; }

signals:
    void isOnChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_isOn = false;
    QColor m_tint;
    QColor m_ink;
    QColor m_border;
    int m_size = 14;
};

} // namespace fw
