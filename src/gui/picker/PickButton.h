#pragma once

#include "core/model/AppConfig.h"
#include "gui/picker/PickerStyle.h"
#include "gui/theme/EntryIcon.h"

#include <QWidget>

namespace fw {

// One clickable entry: a rounded background when selected, an accent ring when selected or
// a faint ring while hovered, and a label drawn by the subclass. Clicking hands the entry to
// the model's onPick; whether the click counts is the controller's call.
class PickButton : public QWidget {
    Q_OBJECT
public:
    PickButton(const PickerStyle& style, Entry entry, double radius, double lineWidth, bool selectsOnHover,
               QWidget* parent);

    const Entry& entry() const { return m_entry; }
    bool isHovered() const { return m_hovered; }
    bool isSelected() const;
    // Tells the model this button's frame in the window when it shows the first entry.
    void reportFrame();

protected:
    virtual void paintLabel(QPainter& painter) = 0;
    // The entry's icon with the colours every picker icon shares.
    EntryIcon icon(double size) const;

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    const PickerStyle& m_style;

private:
    Entry m_entry;
    double m_radius;
    double m_lineWidth;
    bool m_selectsOnHover;
    bool m_hovered = false;
};

// Grid tile: icon, label and subtitle in a column, number key over the top-left corner.
class GridTile final : public PickButton {
    Q_OBJECT
public:
    GridTile(const PickerStyle& style, Entry entry, QWidget* parent);

protected:
    void paintLabel(QPainter& painter) override;
};

// Strip cell: the icon alone, centred in a square cell.
class StripCell final : public PickButton {
    Q_OBJECT
public:
    StripCell(const PickerStyle& style, Entry entry, QWidget* parent);

protected:
    void paintLabel(QPainter& painter) override;
};

// List row: icon, label over subtitle, number key at the end.
class ListRow final : public PickButton {
    Q_OBJECT
public:
    ListRow(const PickerStyle& style, Entry entry, QWidget* parent);

protected:
    void paintLabel(QPainter& painter) override;
};

} // namespace fw
