#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

namespace fw {

// One line of text in one font and colour, elided when narrower than its text. Never takes focus.
class TextLine : public QWidget {
    Q_OBJECT
public:
    TextLine(QString text, QFont font, QColor color, Qt::TextElideMode elide, QWidget* parent);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    void setColor(const QColor& color);
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    // Width of the whole text, unelided.
    int naturalWidth() const;
    int lineHeight() const;
    QSize sizeHint() const override { return {naturalWidth(), lineHeight()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
    QColor m_color;
    Qt::TextElideMode m_elide;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// A widget that acts on a left click released over it, and never takes keyboard focus.
class ClickArea : public QWidget {
    Q_OBJECT
public:
    explicit ClickArea(QWidget* parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace fw
