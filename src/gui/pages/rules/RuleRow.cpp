/*
 * Builds one row of the rule list from a copy of the rule and the facts handed in with it, and
 * turns clicks, keys and drags into store calls. The contents are laid out once in the
 * constructor; after an edit the page makes new rows instead of updating old ones. Only the hit
 * and drop highlights change on a living row, and both are painted in paintEvent(). The menu and
 * Alt+Up / Alt+Down reorder through move(), while a drag carries the rule's id as text to the row
 * it is dropped on, whose acceptDrop() does the move.
 */
#include "gui/pages/rules/RuleRow.h"

#include "gui/controls/Checkbox.h"
#include "gui/controls/ControlPaint.h"
#include "gui/controls/TextLabel.h"
#include "gui/pages/rules/RowParts.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"
#include "services/store/ConfigStore.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>

namespace fw {

namespace {

// Both widths serve the layout and the hit test in mousePressEvent(), so the drag zone follows the
// grip when they change.
constexpr int gripWidth = 20;
constexpr int horizontalPadding = 16;

} // namespace

QString kindLabel(RuleKind kind) {
    switch (kind) {
    case RuleKind::domain:
        return "Domain and subdomains";
    case RuleKind::exact:
        return "Exact host";
    case RuleKind::contains:
        return "Link contains";
    case RuleKind::regex:
        return "Regular expression";
    }
    // Reached only by a value outside the enumerators; the label is then a null string.
    return {};
}

QString entryTitle(const Entry& entry) { return QString::fromStdString(entry.fullName()); }

RuleRow::RuleRow(ConfigStore& store, const Rule& rule, const RuleRowFacts& facts, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , rule_(rule)
    , facts_(facts)
    , menu_(this) {
    enableAccessibility();
    const QString pattern = QString::fromStdString(rule.pattern);
    // Tab reaches the row but a click does not focus it. Alt+Up and Alt+Down need this focus to
    // arrive in keyPressEvent().
    setFocusPolicy(Qt::TabFocus);
    setAcceptDrops(true);
    setAttribute(Qt::WA_StyledBackground, false);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(horizontalPadding, 6, horizontalPadding, 6);
    row->setSpacing(12);

    auto* grip = new GripDots(this);
    grip->setFixedSize(gripWidth, 44);
    row->addWidget(grip);

    enable_ = new Checkbox("Enable rule for " + pattern, true, this);
    // The state is set before the signal is connected, so building a row can't write back to the
    // store.
    enable_->setOn(rule.isEnabled);
    connect(enable_, &Checkbox::toggledByUser, this,
            [this](bool on) { store_.setRuleEnabled(rule_.id, on); });
    row->addWidget(enable_);

    auto* number = textLabel(QString::number(facts.number), Fonts::mono(11), Palette::muted(), false, this);
    number->setFixedWidth(18);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(number);

    auto* description = new QHBoxLayout;
    description->setSpacing(8);
    // The pattern gives way (shortened in the middle) before the capsules do.
    description->addWidget(new MiddleElidedLabel(pattern, Fonts::mono(13), Palette::ink(), this));
    description->addWidget(new Capsule(kindLabel(rule.kind), false, this));
    if (rule.sourceApp)
        description->addWidget(
            new Capsule("from " + QString::fromStdString(rule.sourceApp->name), true, this));
    description->addStretch(1);
    // The description has the only stretch in the row, so it takes the width the other parts
    // leave.
    row->addLayout(description, 1);

    row->addWidget(new SymbolView("arrow.right", 13, Palette::faint(), 1.3, this));

    auto* target = new QWidget(this);
    // A fixed width keeps the arrows and targets of all rows in one column, whatever the length of
    // the names.
    target->setFixedWidth(190);
    auto* targetRow = new QHBoxLayout(target);
    targetRow->setContentsMargins(0, 0, 0, 0);
    targetRow->setSpacing(10);
    if (!facts.target) {
        targetRow->addWidget(textLabel("Browser removed", font(), Palette::muted(), false, target));
    } else {
        EntryIcon icon;
        icon.entry = *facts.target;
        icon.size = 30;
        icon.corner = 8;
        icon.fontSize = 11;
        icon.dotFill = Palette::hudLight();
        icon.dotBorder = Palette::hudDark();
        icon.customImage = facts.targetImage;
        icon.appIcon = facts.targetAppIcon;
        targetRow->addWidget(new EntryIconView(icon, target));
        auto* names = new QVBoxLayout;
        names->setSpacing(0);
        auto* label = textLabel(QString::fromStdString(facts.target->style.label),
                                Fonts::sans(13, QFont::DemiBold), Palette::ink(), false, target);
        QString title = entryTitle(*facts.target);
        if (!facts.targetInstalled) title += " · not installed";
        names->addWidget(label);
        names->addWidget(textLabel(title, Fonts::sans(12), Palette::muted(), false, target));
        targetRow->addLayout(names, 1);
    }
    row->addWidget(target);

    delete_ = new SymbolButton("trash", "Delete rule for " + pattern, this);
    connect(delete_, &QAbstractButton::clicked, this, [this] { store_.removeRule(rule_.id); });
    row->addWidget(delete_);

    // The effect covers the row with its children and changes painting alone, so the checkbox of a
    // dimmed row still works and can switch the rule on again.
    if (!rule.isEnabled) {
        auto* dimmed = new QGraphicsOpacityEffect(this);
        dimmed->setOpacity(0.55);
        setGraphicsEffect(dimmed);
    }
    // Pattern and kind go in through one arg() call, so a pattern that itself contains "%3" is
    // left as written. Rule 2 for example.com of the domain kind reads "Rule 2: example.com,
    // Domain and subdomains", followed by its source and target.
    QString summary = QString("Rule %1: %2, %3").arg(facts.number).arg(pattern, kindLabel(rule.kind));
    if (rule.sourceApp) summary += ", from " + QString::fromStdString(rule.sourceApp->name);
    summary += facts.target ? ", opens in " + entryTitle(*facts.target) : QString(", browser removed");
    setAccessibleName(summary);
}

// The page calls this on every row after each test, so the early return limits repaints and
// announcements to rows that really change. The selected flag is true for both directions: it
// marks which state changed, not its new value.
void RuleRow::setHit(bool hit) {
    if (hit == isHit_) return;
    isHit_ = hit;
    update();
    QAccessible::State changed;
    changed.selected = true;
    announceState(this, changed);
}

// Selected stands for the test hit and not for a choice by the user; checked follows the rule as
// it was when the row was built.
void RuleRow::addAccessibleState(QAccessible::State& state) const {
    state.selectable = true;
    state.selected = isHit_;
    state.checkable = true;
    state.checked = rule_.isEnabled;
}

void RuleRow::setDropTarget(bool target) {
    if (target == isDropTarget_) return;
    isDropTarget_ = target;
    update();
}

// The one menu is emptied and filled again at each call. The first rule can't move up and the last
// can't move down, so a single rule has both entries disabled.
QMenu* RuleRow::contextMenu() {
    menu_.clear();
    QAction* up = menu_.addAction("Move Up", this, [this] { move(-1); });
    up->setEnabled(facts_.number > 1);
    QAction* down = menu_.addAction("Move Down", this, [this] { move(+1); });
    down->setEnabled(!facts_.isLast);
    return &menu_;
}

// Takes -1 for up and +1 for down. It doesn't check the ends of the list itself; the menu and
// keyPressEvent() do that before calling.
void RuleRow::move(int by) {
    const Uuid id = rule_.id;
    // The page rebuilds its rows on the change; the id lets it find this rule's new row.
    store_.moveRule(id, by);
}

// True means the text parsed as an id. A row dropped on itself also counts as handled, but the
// store isn't called.
bool RuleRow::acceptDrop(const QString& text) {
    const std::optional<Uuid> id = Uuid::parse(text.toStdString());
    if (!id) return false;
    const Uuid before = rule_.id;
    if (*id != before) store_.moveRule(*id, before);
    return true;
}

// The hit colour goes first because it fills the whole row and would cover the two lines. The drop
// mark is at the top edge, since the dropped rule lands above this one.
void RuleRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (isHit_) painter.fillRect(rect(), Palette::selected());
    painter.fillRect(QRect(0, height() - 1, width(), 1), Palette::rowLine());
    if (isDropTarget_) painter.fillRect(QRect(0, 0, width(), 2), Palette::focus());
}

void RuleRow::contextMenuEvent(QContextMenuEvent* event) { contextMenu()->popup(event->globalPos()); }

void RuleRow::keyPressEvent(QKeyEvent* event) {
    // The modifiers must be Alt alone. At either end of the list the key is still consumed, so it
    // doesn't travel on to the parent.
    if (event->modifiers() == Qt::AltModifier &&
        (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        const int by = event->key() == Qt::Key_Up ? -1 : +1;
        if ((by < 0 && facts_.number > 1) || (by > 0 && !facts_.isLast)) move(by);
        return;
    }
    QWidget::keyPressEvent(event);
}

void RuleRow::mousePressEvent(QMouseEvent* event) {
    // The grip is the drag handle.
    if (event->button() == Qt::LeftButton && event->position().x() < horizontalPadding + gripWidth)
        gripPress_ = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void RuleRow::mouseMoveEvent(QMouseEvent* event) {
    // A drag starts once the pointer has moved far enough, counted as horizontal plus vertical
    // distance. With a start distance of 10, a move of 3 and 4 gives 7 and waits, while 6 and 5
    // gives 11 and starts.
    if (!gripPress_ || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - *gripPress_).manhattanLength() < QApplication::startDragDistance())
        return QWidget::mouseMoveEvent(event);
    // Cleared before exec(), which doesn't return until the drag ends, so further moves can't
    // start a second drag from the same press.
    gripPress_.reset();
    auto* drag = new QDrag(this);
    auto* payload = new QMimeData;
    payload->setText(QString::fromStdString(rule_.id.toString()));
    drag->setMimeData(payload);
    drag->setPixmap(dragPreview());
    // A drop on another row changes the store, and with it the rows, before this returns. Keep it
    // last, with no use of the row after it.
    drag->exec(Qt::MoveAction);
}

// The 12 added pixels are the 6 taken off again on each side when drawing: text 80 wide and 17
// high gives a 92 × 29 preview. The fill is needed because a new pixmap starts with undefined
// content.
QPixmap RuleRow::dragPreview() const {
    const QFont mono = Fonts::mono(13);
    const QString pattern = QString::fromStdString(rule_.pattern);
    const QFontMetrics metrics(mono);
    QPixmap preview(QSize(metrics.horizontalAdvance(pattern) + 12, metrics.height() + 12));
    preview.fill(Qt::white);
    QPainter painter(&preview);
    painter.setFont(mono);
    painter.setPen(Palette::ink());
    painter.drawText(preview.rect().adjusted(6, 6, -6, -6), Qt::AlignCenter, pattern);
    return preview;
}

// Any text is let in and highlighted here; whether it is a rule id is decided at the drop, in
// acceptDrop().
void RuleRow::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasText()) return event->ignore();
    setDropTarget(true);
    event->acceptProposedAction();
}

void RuleRow::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void RuleRow::dragLeaveEvent(QDragLeaveEvent*) { setDropTarget(false); }

void RuleRow::dropEvent(QDropEvent* event) {
    // A drop isn't followed by a leave event, so the mark is cleared here, and before the move
    // makes the page replace its rows.
    setDropTarget(false);
    if (acceptDrop(event->mimeData()->text()))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace fw
