#include "gui/picker/PickerPanel.h"

#include "gui/picker/LayoutViews.h"
#include "gui/picker/PickerView.h"
#include "gui/theme/Backdrop.h"

#include <QEvent>
#include <QPainterPath>
#include <QRegion>

namespace fw {

PickerPanel::PickerPanel()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_X11NetWmWindowTypeUtility);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle("Forkwright");
    // Its own name and role, so screen readers, window-manager rules and tests can tell the
    // picker from the settings window (both carry the program's title and window class).
    setAccessibleName(accessibleWindowName);
    setWindowRole(windowRoleName);
    m_translucent = Backdrop::apply(*this);
}

void PickerPanel::setView(PickerView* view) {
    m_view = view;
    view->setParent(this);
    view->move(0, 0);
    setFixedSize(view->fittingSize());
    if (!m_translucent) {
        // No compositor: cut the window to the rounded shell so no square corners show.
        const QRect shell = view->layoutView()->shellFrame();
        QPainterPath shape;
        shape.addRoundedRect(QRectF(shell), 16, 16);
        setMask(QRegion(shape.toFillPolygon().toPolygon()) +
                QRegion(QRect(0, shell.bottom() + 1, width(), height() - shell.height())));
    }
}

bool PickerPanel::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) emit lostKey();
    return QWidget::event(event);
}

} // namespace fw
