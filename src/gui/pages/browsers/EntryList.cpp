/*
 * Keeps a row widget for each entry and turns clicks, drops and key presses into signals that name
 * entries by id. It changes no entry itself: the selection is read back from the rows, so it moves
 * only once show() is called with new states. Focus changes repaint the rows, because the selected
 * one draws its focus bar from the list's focus.
 */
#include "gui/pages/browsers/EntryList.h"

#include "gui/pages/browsers/EntryRow.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace fw {

EntryList::EntryList(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName("Entries");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void EntryList::show(const std::vector<Entry>& entries, const std::vector<EntryRowState>& states) {
    auto* column = static_cast<QVBoxLayout*>(layout());
    // Surplus rows go from the end. deleteLater() waits for the event loop, because such a row may
    // be the sender of the signal that led here.
    while (rows_.size() > entries.size()) {
        EntryRow* surplus = rows_.back();
        rows_.pop_back();
        column->removeWidget(surplus);
        surplus->hide();
        surplus->deleteLater();
    }
    while (rows_.size() < entries.size()) {
        auto* added = new EntryRow(this);
        connect(added, &EntryRow::selectRequested, this, &EntryList::selectRequested);
        connect(added, &EntryRow::visibilityToggled, this, &EntryList::visibilityToggled);
        connect(added, &EntryRow::dropped, this, &EntryList::moveRequested);
        column->addWidget(added);
        // EntryRow::show(entry, state) hides QWidget::show(), hence setVisible().
        added->setVisible(true);
        rows_.push_back(added);
    }
    // Row i takes entry i and state i, so `states` must be at least as long as `entries`.
    for (std::size_t i = 0; i < entries.size(); ++i) rows_[i]->show(entries[i], states[i]);
}

EntryRow* EntryList::row(const std::string& id) const {
    for (EntryRow* candidate : rows_)
        if (candidate->entry().id == id) return candidate;
    return nullptr;
}

std::optional<std::size_t> EntryList::selectedIndex() const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i]->mainArea()->state().isSelected) return i;
    return std::nullopt;
}

void EntryList::keyPressEvent(QKeyEvent* event) {
    const std::optional<std::size_t> index = selectedIndex();
    if (!index) return QWidget::keyPressEvent(event);
    // A copy, which stays intact even if a slot calls show() and overwrites the row's entry.
    const std::string id = rows_[*index]->entry().id;
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int by = event->key() == Qt::Key_Up ? -1 : 1;
        if (alt) {
            emit moveByRequested(id, by);
        } else {
            // Signed, so that Up on row 0 gives -1 and fails the range check: the selection stops
            // at the ends and does not wrap.
            const auto next = static_cast<std::ptrdiff_t>(*index) + by;
            if (next >= 0 && next < static_cast<std::ptrdiff_t>(rows_.size()))
                emit selectRequested(rows_[static_cast<std::size_t>(next)]->entry().id);
        }
        return;
    }
    case Qt::Key_Space:
        emit visibilityToggled(id, !rows_[*index]->entry().isVisible);
        return;
    case Qt::Key_Delete:
        emit removeRequested(id);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void EntryList::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    for (EntryRow* each : rows_) each->update();
}

void EntryList::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    for (EntryRow* each : rows_) each->update();
}

} // namespace fw
