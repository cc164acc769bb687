/*
 * Scrolls content along one axis under an indicator that lies on top of it. The area's own bar
 * stays hidden but holds the real range and position; the indicator copies its range and steps,
 * and the two pass their values to each other. placeIndicator() follows every change of range,
 * content size, area size or scroll switch, since each can alter where the indicator sits or
 * whether it shows.
 */
#include "gui/picker/EntryScroller.h"

#include "gui/picker/PickButton.h"

#include <QScrollBar>

namespace fw {

EntryScroller::EntryScroller(Qt::Orientation orientation, bool scrolls, QWidget* parent)
    : QScrollArea(parent)
    , m_orientation(orientation)
    , m_indicator(new QScrollBar(orientation, this)) {
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    // The content keeps the size given to setContentSize() instead of being stretched to the
    // viewport, which is what lets it overflow.
    setWidgetResizable(false);
    setStyleSheet("QScrollArea { background: transparent; }");
    // The area's own bars never show (they would narrow the viewport); they still carry the
    // scroll position, which the floating indicator mirrors.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);

    m_indicator->setFocusPolicy(Qt::NoFocus);
    m_indicator->setStyleSheet(
        "QScrollBar { background: transparent; width: 6px; height: 6px; } QScrollBar::handle { background: "
        "rgba(128,128,128,110); border-radius: 3px; min-height: 20px; min-width: 20px; } "
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; } QScrollBar::add-page, "
        "QScrollBar::sub-page { background: transparent; }");
    QScrollBar* bar = along();
    // The range is copied first so that both bars clamp values alike. Content 500 long in a
    // viewport of 300 gives a range of 0 to 200.
    connect(bar, &QScrollBar::rangeChanged, this, [this](int minimum, int maximum) {
        m_indicator->setRange(minimum, maximum);
        placeIndicator();
    });
    // The two connections don't loop, because a bar emits valueChanged only when its value differs
    // from the one it had.
    connect(bar, &QScrollBar::valueChanged, m_indicator, &QScrollBar::setValue);
    connect(m_indicator, &QScrollBar::valueChanged, bar, &QScrollBar::setValue);

    auto* holder = new QWidget;
    holder->setFocusPolicy(Qt::NoFocus);
    setWidget(holder);
    // setWidget() turns background filling on; the HUD surface must show through.
    holder->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setScrolls(scrolls);
}

QScrollBar* EntryScroller::along() const {
    return m_orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
}

void EntryScroller::setContentSize(QSize size) {
    widget()->setFixedSize(size);
    placeIndicator();
}

void EntryScroller::setScrolls(bool scrolls) {
    m_scrolls = scrolls;
    // Not scrollable at all: the wheel passes on.
    along()->setEnabled(scrolls);
    // Back to the start, or the content would stay stuck partway with the wheel switched off.
    if (!scrolls) along()->setValue(0);
    placeIndicator();
}

void EntryScroller::resizeEvent(QResizeEvent* event) {
    // The base class goes first, so the indicator is placed from the bar's updated range and page
    // step.
    QScrollArea::resizeEvent(event);
    placeIndicator();
}

void EntryScroller::placeIndicator() {
    QScrollBar* bar = along();
    // The page step sets the length of the handle, so it shows how much of the content is in view.
    m_indicator->setPageStep(bar->pageStep());
    m_indicator->setSingleStep(bar->singleStep());
    // A vertical area 200 wide and 300 high puts the indicator at x = 194, 6 wide and 300 high.
    if (m_orientation == Qt::Vertical)
        m_indicator->setGeometry(width() - indicatorThickness, 0, indicatorThickness, height());
    else
        m_indicator->setGeometry(0, height() - indicatorThickness, width(), indicatorThickness);
    m_indicator->setVisible(m_scrolls && bar->maximum() > bar->minimum());
    // The viewport is a sibling filling the same space, so the indicator has to be above it to be
    // seen and dragged.
    m_indicator->raise();
}

// A null or hidden button is ignored. Margins of 0 scroll just far enough to show the button, and
// not at all when it is already in view.
void EntryScroller::reveal(PickButton* button) {
    if (button && !button->isHidden()) ensureWidgetVisible(button, 0, 0);
}

} // namespace fw
