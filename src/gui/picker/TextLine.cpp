/*
 * Draws one line of text and turns a left click on a bare widget into a signal. Setting the text
 * or colour stores it and schedules a repaint, where the text is cut to the current width afresh,
 * so the stored text stays whole for measuring and for assistive technology.
 */
#include "gui/picker/TextLine.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace fw {

TextLine::TextLine(QString text, QFont font, QColor color, Qt::TextElideMode elide, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_font(std::move(font))
    , m_color(std::move(color))
    , m_elide(elide) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(m_text);
}

void TextLine::setText(const QString& text) {
    if (m_text == text) return;
    m_text = text;
    setAccessibleName(text);
    update();
}

void TextLine::setColor(const QColor& color) {
    if (m_color == color) return;
    m_color = color;
    update();
}

int TextLine::naturalWidth() const {
    // Rounded up so that the result is not a fraction short of the text: an advance of 41.2 gives
    // 42.
    return static_cast<int>(std::ceil(QFontMetricsF(m_font).horizontalAdvance(m_text)));
}

int TextLine::lineHeight() const { return static_cast<int>(std::ceil(QFontMetricsF(m_font).height())); }

void TextLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_font);
    painter.setPen(m_color);
    const QString shown = QFontMetricsF(m_font).elidedText(m_text, m_elide, width());
    painter.drawText(rect(), static_cast<int>(m_alignment), shown);
}

ClickArea::ClickArea(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void ClickArea::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ClickArea::mouseReleaseEvent(QMouseEvent* event) {
    // The accepted press makes the release arrive here even when the pointer has left, so dragging
    // off the area cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    event->accept();
}

} // namespace fw
