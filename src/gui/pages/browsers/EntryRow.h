#pragma once

#include "core/model/AppConfig.h"
#include "gui/controls/PaintedButton.h"
#include "gui/theme/EntryIcon.h"

#include <QPoint>
#include <QWidget>

namespace fw {

class Checkbox;
class GripDots;

// What a row shows of its entry besides the entry itself.
struct EntryRowState {
    std::string keyText;
    std::string subtitle;
    bool isSelected = false;
    QImage customImage;
    QIcon appIcon;
};

// The main area of a row: icon, label over subtitle, and the key chip. Clicking it selects the
// row; assistive technology hears whether it is selected.
class EntryRowButton : public PaintedButton {
    Q_OBJECT

public:
    explicit EntryRowButton(QWidget* parent = nullptr);

    void show(const Entry& entry, const EntryRowState& state);
    const Entry& entry() const { return entry_; }
    const EntryRowState& state() const { return state_; }

    QSize sizeHint() const override { return {240, 52}; }
    void addAccessibleState(QAccessible::State& state) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Entry entry_;
    EntryRowState state_;
};

// One row of the entry list: grip, visibility checkbox, main area. Drawn dimmed while the entry
// is hidden, on the selection colour while selected, with a focus bar on top while a drag would
// drop the dragged entry before it. Dragging from the grip carries the entry's id as text.
class EntryRow : public QWidget {
    Q_OBJECT

public:
    explicit EntryRow(QWidget* parent = nullptr);

    void show(const Entry& entry, const EntryRowState& state);
    const Entry& entry() const { return main_->entry(); }
    bool isDropTarget() const { return dropTarget_; }
    Checkbox* checkbox() const { return checkbox_; }
    EntryRowButton* mainArea() const { return main_; }
    GripDots* grip() const { return grip_; }

signals:
    void selectRequested(const std::string& id);
    void visibilityToggled(const std::string& id, bool visible);
    // A drag of `draggedID` was dropped on this row.
    void dropped(const std::string& draggedID, const std::string& beforeID);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setDropTarget(bool target);
    bool overGrip(QPoint position) const;
    void startDrag();

    GripDots* grip_;
    Checkbox* checkbox_;
    EntryRowButton* main_;
    bool dropTarget_ = false;
    std::optional<QPoint> pressedOnGrip_;
};

} // namespace fw
