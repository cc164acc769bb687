/*
 * Lets the user move a whole number by one with two buttons, the keyboard or assistive technology.
 * Button clicks, handled keys and the accessible actions all end in step(), which stores the value
 * through setValue() and then emits steppedByUser; setValue() alone emits no such signal.
 * updateButtons() derives the enabled state of both buttons from the value, and that state is what
 * stops stepping at the ends of the range.
 */
#include "gui/controls/CountStepper.h"

#include "gui/controls/ControlPaint.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"

#include <QAccessibleActionInterface>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace fw {

namespace {

constexpr int stepSize = 32;
constexpr int minValueWidth = 32;

} // namespace

StepButton::StepButton(const QString& symbol, const QString& label, QWidget* parent)
    : PaintedButton(parent) {
    setText(symbol);
    setAccessibleName(label);
    setFixedSize(stepSize, stepSize);
    setFont(Fonts::sans(16));
}

void StepButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    fillRounded(painter, rect(), 8, Qt::white);
    strokeRoundedInside(painter, rect(), 8, Palette::control(), 1);
    painter.setPen(isEnabled() ? Palette::ink() : Palette::faint());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

CountStepper::CountStepper(int value, int lowest, int highest, const QString& lessLabel,
                           const QString& moreLabel, QWidget* parent)
    : QWidget(parent)
    , value_(value)
    , lowest_(lowest)
    , highest_(highest)
    , less_(new StepButton(QString(QChar(0x2212)), lessLabel, this))
    , more_(new StepButton("+", moreLabel, this))
    , valueArea_(new QWidget(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    valueArea_->setMinimumWidth(minValueWidth);
    // This widget only reserves room in the row; the digits are painted by the stepper itself at
    // this widget's geometry.
    valueArea_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(less_);
    row->addWidget(valueArea_);
    row->addWidget(more_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    less_->installEventFilter(this);
    more_->installEventFilter(this);
    connect(less_, &QAbstractButton::clicked, this, [this] { step(-1); });
    connect(more_, &QAbstractButton::clicked, this, [this] { step(+1); });
    // The starting value may already be at an end of the range, so the buttons are brought in line
    // before first use.
    updateButtons();
    enableAccessibility();
}

void CountStepper::setValue(int value) {
    if (value == value_) return;
    value_ = value;
    updateButtons();
    update();
    announceValue(this, value_);
}

QStringList CountStepper::accessibleActionNames() const {
    QStringList names;
    if (more_->isEnabled()) names << QAccessibleActionInterface::increaseAction();
    if (less_->isEnabled()) names << QAccessibleActionInterface::decreaseAction();
    return names;
}

void CountStepper::doAccessibleAction(const QString& name) {
    // click() does nothing on a disabled button, so an action that arrives at the end of the range
    // has no effect.
    if (name == QAccessibleActionInterface::increaseAction()) more_->click();
    if (name == QAccessibleActionInterface::decreaseAction()) less_->click();
}

std::optional<AccessibleControl::NumericValue> CountStepper::accessibleNumericValue() const {
    return NumericValue{value_, lowest_, highest_};
}

void CountStepper::setAccessibleNumericValue(int value) {
    if (value == value_) return;
    setValue(value);
    // setValue() stays silent, so a change made through assistive technology is reported here,
    // like a click.
    emit steppedByUser(value_);
}

void CountStepper::step(int delta) {
    // There is no clamping here; the limit comes from the buttons being disabled, so call this
    // only by way of a click.
    setValue(value_ + delta);
    emit steppedByUser(value_);
}

void CountStepper::updateButtons() {
    // A button that reaches the end of the range is disabled; keep the keyboard focus in the
    // stepper by handing it to the other button.
    StepButton* focused = less_->hasFocus() ? less_ : more_->hasFocus() ? more_ : nullptr;
    // Each button looks at its own end only. In a range of 1 to 5, a value of 8 leaves just the
    // less button enabled, so the next step gives 7. The focus is read before these calls because
    // Qt takes it away from a widget that becomes disabled.
    less_->setEnabled(value_ > lowest_);
    more_->setEnabled(value_ < highest_);
    if (focused && !focused->isEnabled()) {
        StepButton* other = focused == less_ ? more_ : less_;
        // When both are disabled, as with a range of a single value, there is nowhere to hand the
        // focus.
        if (other->isEnabled()) other->setFocus(Qt::TabFocusReason);
    }
    const QString digits = QString::number(value_);
    // The font must match the one in paintEvent(). Digits 30 wide ask for 34, while digits 20 wide
    // keep the minimum of 32.
    valueArea_->setMinimumWidth(
        std::max(minValueWidth, QFontMetrics(Fonts::mono(14)).horizontalAdvance(digits) + 4));
    valueArea_->setAccessibleName(digits);
}

// Keys reach whichever button has the focus, so the filter sits on both. Handled keys return true
// even if the button in question is disabled; otherwise QAbstractButton would take an arrow key as
// a request to move the focus. Equal and underscore stand in for plus and minus, which share those
// keys on many layouts.
bool CountStepper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (watched != less_ && watched != more_)) return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (more_->isEnabled()) more_->click();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        if (less_->isEnabled()) less_->click();
        return true;
    default:
        return false;
    }
}

void CountStepper::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(Fonts::mono(14));
    painter.setPen(Palette::ink());
    painter.drawText(valueArea_->geometry(), Qt::AlignCenter, QString::number(value_));
}

} // namespace fw
