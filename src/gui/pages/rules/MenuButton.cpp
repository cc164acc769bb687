/*
 * Draws a button with a title and a chevron, and pops up a menu at its lower left corner when
 * clicked. The owner supplies the items through fillMenu and the title through setText().
 */
#include "gui/pages/rules/MenuButton.h"

#include "gui/controls/ControlPaint.h"
#include "gui/controls/ControlSymbols.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/HexColor.h"
#include "gui/theme/Palette.h"

#include <QPainter>

namespace fw {

namespace {

constexpr int padding = 10;
constexpr int chevronSize = 10;
constexpr int spacing = 6;

} // namespace

// menu_ is both a member and a child of this button. Members are destroyed before the QWidget
// base, so it has left the child list by then and isn't deleted twice.
MenuButton::MenuButton(const QString& name, bool isDark, int buttonHeight, QWidget* parent)
    : PaintedButton(parent)
    , isDark_(isDark)
    , menu_(this) {
    setAccessibleName(name);
    setFixedHeight(buttonHeight);
    setFont(Fonts::sans(13));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this,
            [this] { menu()->popup(mapToGlobal(QPoint(0, height()))); });
}

// Each call clears the menu first, so don't keep actions from an earlier call.
QMenu* MenuButton::menu() {
    menu_.clear();
    fillMenu(menu_);
    return &menu_;
}

QSize MenuButton::sizeHint() const {
    return {padding + fontMetrics().horizontalAdvance(text()) + spacing + chevronSize + padding, height()};
}

void MenuButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    const QRectF box = rect();
    fillRounded(painter, box, 8, isDark_ ? hexColor("#2A2B30") : QColor(Qt::white));
    strokeRoundedInside(painter, box, 8, isDark_ ? withAlphaF(Qt::white, 0.14) : Palette::control(), 1);
    const QRectF chevron(width() - padding - chevronSize, 0, chevronSize, height());
    paintControlSymbol(painter, "chevron.up.chevron.down", chevron, chevronSize,
                       isDark_ ? withAlphaF(Qt::white, 0.6) : Palette::muted(), 1.6);
    painter.setPen(isDark_ ? Palette::hudLight() : Palette::ink());
    // At width 140 the chevron starts at 120 and the label gets 120 - 6 - 10 = 104, ending 6
    // before it; longer text is elided.
    const QRectF label(padding, 0, chevron.left() - spacing - padding, height());
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, static_cast<int>(label.width())));
}

} // namespace fw
