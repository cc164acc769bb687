/*
 * Keeps one overlay widget placed around the painted button that has the focus in its window. The
 * application's focus signal picks the target in follow(); event filters on the target and its
 * ancestors then call place() whenever one of them moves, resizes, shows, hides or changes its
 * enabled state.
 */
#include "gui/controls/FocusRing.h"

#include "gui/controls/ControlPaint.h"
#include "gui/controls/PaintedButton.h"
#include "gui/theme/Palette.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace fw {

namespace {

constexpr int outset = 2;
constexpr qreal lineWidth = 2;

} // namespace

FocusRing::FocusRing(QWidget* window)
    : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    window->installEventFilter(this);
}

void FocusRing::follow(QWidget* focused) {
    auto* button = qobject_cast<PaintedButton*>(focused);
    // The focus signal covers the whole application, so a button in another window counts as no
    // target.
    if (button && button->window() != parentWidget()) button = nullptr;
    if (button == target_) return;
    // The walk starts at target_, so the old filters must be removed before it is reassigned.
    watchAncestors(false);
    target_ = button;
    watchAncestors(true);
    place();
}

void FocusRing::watchAncestors(bool watch) {
    // Stops short of the window, whose filter is installed once in the constructor and must
    // outlast each target.
    for (QWidget* w = target_; w && w != parentWidget(); w = w->parentWidget()) {
        if (watch)
            w->installEventFilter(this);
        else
            w->removeEventFilter(this);
    }
}

bool FocusRing::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::EnabledChange:
        place();
        break;
    default:
        break;
    }
    return false;
}

void FocusRing::place() {
    if (!target_ || !target_->isVisible() || !target_->isEnabled()) {
        hide();
        return;
    }
    const QPoint topLeft = target_->mapTo(parentWidget(), QPoint(0, 0));
    // A 100 × 28 button at (20, 10) gets a 104 × 32 ring at (18, 8); the 2-wide line drawn inside
    // that edge just meets the button.
    setGeometry(QRect(topLeft, target_->size()).adjusted(-outset, -outset, outset, outset));
    show();
    raise();
    update();
}

void FocusRing::paintEvent(QPaintEvent*) {
    if (!target_) return;
    QPainter painter(this);
    strokeRoundedInside(painter, rect(), target_->focusRingRadius(), Palette::focus(), lineWidth);
}

} // namespace fw
