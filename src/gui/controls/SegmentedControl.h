#pragma once

#include "gui/controls/PaintedButton.h"

#include <QStringList>
#include <QWidget>

#include <vector>

namespace fw {

// One segment of a SegmentedControl.
class Segment : public PaintedButton {
    Q_OBJECT

public:
    Segment(const QString& title, QWidget* parent = nullptr);

    bool isSelected() const { return isSelected_; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QAccessible::Role accessibleRole() const override { return QAccessible::PageTab; }
    void addAccessibleState(QAccessible::State& state) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isSelected_ = false;
};

// A row of segments, one per option, on a sidebar-coloured track; the selected one is white
// and raised. The selection is an index into the options, -1 when it matches none of them.
class SegmentedControl : public QWidget, public AccessibleControl {
    Q_OBJECT
    Q_PROPERTY(int selection READ selection WRITE setSelection NOTIFY selectedByUser)

public:
    explicit SegmentedControl(const QStringList& titles, int selection = -1, QWidget* parent = nullptr);

    int selection() const { return selection_; }
    // Shows `index` as selected, without telling anyone.
    void setSelection(int index);
    Segment* segment(int index) const { return segments_.at(static_cast<std::size_t>(index)); }
    int count() const { return static_cast<int>(segments_.size()); }

    // A selection for an option value: the index of the first equal option, or -1.
    template <typename T> static int indexOf(const std::vector<T>& options, const T& value) {
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i] == value) return static_cast<int>(i);
        return -1;
    }

    // A tab list whose value is the selected title; assistive technology can set the index.
    QAccessible::Role accessibleRole() const override { return QAccessible::PageTabList; }
    QString accessibleValue() const override;
    std::optional<NumericValue> accessibleNumericValue() const override;
    void setAccessibleNumericValue(int index) override;

signals:
    void selectedByUser(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Left and Right on a focused segment choose the neighbouring one.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void select(int index);

    std::vector<Segment*> segments_;
    int selection_ = -1;
};

} // namespace fw
