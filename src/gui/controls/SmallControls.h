#pragma once

#include <QFocusFrame>
#include <QLabel>
#include <QWidget>

namespace fw {

// A title in medium weight above its content, spacing 6.
class LabeledField : public QWidget {
    Q_OBJECT

public:
    LabeledField(const QString& title, QWidget* content, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    QWidget* content() const { return content_; }

private:
    QLabel* title_;
    QWidget* content_;
};

// A widget that only draws: it takes no focus, lets the mouse through to what lies beneath and
// is left out of the accessibility tree (Qt leaves focus frames out, which is why it is one).
class Decoration : public QFocusFrame {
    Q_OBJECT

public:
    explicit Decoration(QWidget* parent = nullptr);
};

// The drag handle of reorderable rows: six faint dots in a 9 × 13 drawing centred in 28 × 44.
// Hidden from assistive technology; the row it sits in handles the drag.
class GripDots : public Decoration {
    Q_OBJECT

public:
    explicit GripDots(QWidget* parent = nullptr);

    // The dot centres, relative to the widget.
    static QList<QPointF> dotCentres();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A white rounded card (radius 14, hairline border) holding `content` with `padding` on every
// edge. The content is clipped to the rounded shape: a frame drawn over it paints the corners
// outside the shape in the colour behind the card, and the border.
class Card : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 14;

    Card(QWidget* content, int padding, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    Decoration* frame_ = nullptr;
};

// Wraps `content` in a card; the card takes ownership of it.
Card* card(QWidget* content, int padding);

} // namespace fw
