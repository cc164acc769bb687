#pragma once

#include <QScrollArea>

namespace fw {

class PickButton;

// A borderless, transparent, never-focused scroll area whose content holds the entry buttons.
// It reveals the selected button with the smallest scroll.
class EntryScroller final : public QScrollArea {
    Q_OBJECT
public:
    EntryScroller(Qt::Orientation orientation, bool scrolls, QWidget* parent);

    QWidget* content() const { return widget(); }
    void setContentSize(QSize size);
    void reveal(PickButton* button);
};

} // namespace fw
