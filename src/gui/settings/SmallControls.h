#pragma once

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

// The drag handle of reorderable rows: six faint dots in a 9 × 13 drawing centred in 28 × 44.
// Not shown to assistive technology.
class GripDots : public QWidget {
    Q_OBJECT

public:
    explicit GripDots(QWidget* parent = nullptr);

    // The dot centres, relative to the widget.
    static QList<QPointF> dotCentres();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A white rounded card (radius 14, hairline border) holding `content` with `padding` on every edge.
class Card : public QWidget {
    Q_OBJECT

public:
    Card(QWidget* content, int padding, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Wraps `content` in a card; the card takes ownership of it.
Card* card(QWidget* content, int padding);

} // namespace fw
