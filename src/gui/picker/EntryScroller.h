#pragma once

#include <QScrollArea>

class QScrollBar;

namespace fw {

class PickButton;

// A borderless, transparent, never-focused scroll area whose content holds the entry buttons.
// Its scroll indicator floats over the content's edge instead of taking room beside it, so the
// content keeps the whole width (or height) it was laid out for. It reveals the selected button
// with the smallest scroll.
class EntryScroller final : public QScrollArea {
    Q_OBJECT
public:
    EntryScroller(Qt::Orientation orientation, bool scrolls, QWidget* parent);

    QWidget* content() const { return widget(); }
    void setContentSize(QSize size);
    // Whether the content moves with the wheel and shows the indicator while it overflows.
    void setScrolls(bool scrolls);
    bool scrolls() const { return m_scrolls; }
    // The floating indicator; shown only while the content scrolls and overflows.
    QScrollBar* indicator() const { return m_indicator; }
    void reveal(PickButton* button);

    static constexpr int indicatorThickness = 6;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollBar* along() const;
    void placeIndicator();

    Qt::Orientation m_orientation;
    bool m_scrolls = false;
    QScrollBar* m_indicator;
};

} // namespace fw
