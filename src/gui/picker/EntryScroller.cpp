#include "gui/picker/EntryScroller.h"

#include "gui/picker/PickButton.h"

#include <QScrollBar>

namespace fw {

EntryScroller::EntryScroller(Qt::Orientation orientation, bool scrolls, QWidget* parent)
    : QScrollArea(parent) {
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setStyleSheet(
        "QScrollArea { background: transparent; } QScrollBar { background: transparent; width: 6px; "
        "height: 6px; } QScrollBar::handle { background: rgba(128,128,128,110); border-radius: 3px; "
        "min-height: 20px; min-width: 20px; } QScrollBar::add-line, QScrollBar::sub-line { width: 0; "
        "height: 0; } QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }");
    const Qt::ScrollBarPolicy along = scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setVerticalScrollBarPolicy(orientation == Qt::Vertical ? along : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(orientation == Qt::Horizontal ? along : Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    if (!scrolls) {
        // Not scrollable at all: the wheel passes on.
        verticalScrollBar()->setEnabled(false);
        horizontalScrollBar()->setEnabled(false);
    }
    auto* holder = new QWidget;
    holder->setFocusPolicy(Qt::NoFocus);
    setWidget(holder);
    // setWidget() turns background filling on; the HUD surface must show through.
    holder->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

void EntryScroller::setContentSize(QSize size) { widget()->setFixedSize(size); }

void EntryScroller::reveal(PickButton* button) {
    if (button && !button->isHidden()) ensureWidgetVisible(button, 0, 0);
}

} // namespace fw
