/*
 * Sizes itself to its label and paints a translucent rounded box, a link symbol and the text by
 * hand. sizeHint and paintEvent share the constants below, so a change to a gap or symbol size
 * moves both the measured width and the drawing.
 */
#include "gui/pages/appearance/TestLinkButton.h"

#include "gui/controls/ControlPaint.h"
#include "gui/controls/ControlSymbols.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"

#include <QPainter>

namespace fw {

namespace {

constexpr int buttonHeight = 34;
constexpr int padding = 14;
constexpr int symbolSize = 13;
constexpr int symbolGap = 6;
constexpr qreal radius = 8;

} // namespace

TestLinkButton::TestLinkButton(QWidget* parent)
    : PaintedButton(parent) {
    setText("Open a test link");
    setAccessibleName(text());
    setAccessibleDescription("Shows the real picker with a sample link");
    setFont(Fonts::sans(13, QFont::Medium));
    // Must follow setText and setFont, because sizeHint measures the text in the current font.
    setFixedSize(sizeHint());
}

QSize TestLinkButton::sizeHint() const {
    // A label 100 wide gives 14 + 13 + 6 + 100 + 14 = 147.
    return {padding + symbolSize + symbolGap + fontMetrics().horizontalAdvance(text()) + padding,
            buttonHeight};
}

void TestLinkButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    fillRounded(painter, box, radius, QColor(255, 255, 255, 26));
    strokeRoundedInside(painter, box, radius, QColor(255, 255, 255, 36), 1);
    // Dividing by 2.0 keeps the half: (34 - 13) / 2.0 puts the symbol 10.5 from the top.
    const QRectF symbol(padding, (buttonHeight - symbolSize) / 2.0, symbolSize, symbolSize);
    paintControlSymbol(painter, "link", symbol, symbolSize, Palette::hudLight(), 1.3);
    painter.setPen(Palette::hudLight());
    painter.drawText(box.adjusted(padding + symbolSize + symbolGap, 0, -padding, 0),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace fw
