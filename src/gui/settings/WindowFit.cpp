/*
 * Computes window frames that fit a screen's usable area, for a first opening and for restoring a
 * saved frame.
 */
#include "gui/settings/WindowFit.h"

#include <algorithm>

namespace fw::WindowFit {

namespace {

qint64 overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    // Widened before multiplying, so that large areas cannot overflow int.
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// Shrinks `frame` to fit `area` and moves it inside by as little as possible.
QRect placedInside(QRect frame, const QRect& area) {
    // Shrinking comes first, because std::clamp needs its lower bound not to exceed its upper.
    frame.setSize(frame.size().boundedTo(area.size()));
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() - frame.height() + 1));
    return frame;
}

} // namespace

QRect firstFrame(QSize preferred, const QRect& available) {
    QRect frame(QPoint(), preferred.boundedTo(available.size()));
    frame.moveCenter(available.center());
    return placedInside(frame, available);
}

QRect keptOnScreen(const QRect& frame, const QList<QRect>& areas, const QRect& fallback) {
    if (std::any_of(areas.begin(), areas.end(), [&](const QRect& area) { return area.contains(frame); }))
        return frame;
    QRect target = fallback;
    qint64 most = 0;
    for (const QRect& area : areas) {
        // Strictly greater, so the first area wins a tie and one showing nothing never replaces
        // the fallback.
        if (const qint64 shown = overlap(frame, area); shown > most) {
            most = shown;
            target = area;
        }
    }
    return placedInside(frame, target);
}

} // namespace fw::WindowFit
