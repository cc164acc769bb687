#include "gui/picker/PickerPanel.h"

#include "gui/picker/PanelWindowState.h"
#include "gui/picker/PickerModel.h"
#include "gui/picker/PickerView.h"
#include "gui/theme/Backdrop.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTimer>

#include <vector>

namespace fw {

namespace {

// The pixels of `image` whose alpha reaches `threshold`, as runs per row.
QRegion coveredPixels(const QImage& image, int threshold) {
    std::vector<QRect> runs;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int start = -1;
        for (int x = 0; x <= image.width(); ++x) {
            const bool covered = x < image.width() && qAlpha(row[x]) >= threshold;
            if (covered && start < 0) start = x;
            if (!covered && start >= 0) {
                runs.emplace_back(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    QRegion region;
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

} // namespace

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
    markAsTransientPanel(*this);
}

void PickerPanel::setView(PickerView* view) {
    m_view = view;
    view->setParent(this);
    view->move(0, 0);
    setFixedSize(view->fittingSize());
    applyShape();
    connect(&view->model(), &PickerModel::selectedIDChanged, this,
            [this] { QTimer::singleShot(0, this, &PickerPanel::applyShape); });
}

void PickerPanel::applyShape() {
    if (!m_view) return;
    QImage painted(size(), QImage::Format_ARGB32);
    painted.fill(Qt::transparent);
    m_view->render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
    // Blended, every touched pixel stays so the antialiased edge is smooth; opaque, the pixels
    // at least half covered, the closest an on/off shape comes to the painted edge.
    setMask(coveredPixels(painted, m_translucent ? 1 : 128));
    if (!m_translucent) {
        // Under a partly covered edge pixel lies the same colour made opaque, so the edge blends
        // with itself rather than with a window colour (specks on the dark shell, a dark rim on
        // the light caption).
        for (int y = 0; y < painted.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(painted.scanLine(y));
            for (int x = 0; x < painted.width(); ++x) row[x] |= 0xFF000000u;
        }
        m_backing = std::move(painted);
        update();
    }
}

void PickerPanel::paintEvent(QPaintEvent*) {
    if (m_backing.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_backing);
}

bool PickerPanel::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) emit lostKey();
    return QWidget::event(event);
}

} // namespace fw
