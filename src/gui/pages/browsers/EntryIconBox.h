#pragma once

#include "gui/controls/SmallControls.h"
#include "gui/theme/EntryIcon.h"

namespace fw {

// Draws one entry's icon at a fixed size, leaving room for the profile dot's overhang. Hidden
// from assistive technology: the row or preview around it carries the name.
class EntryIconBox : public Decoration {
    Q_OBJECT

public:
    explicit EntryIconBox(EntryIcon icon, QWidget* parent = nullptr);

    const EntryIcon& icon() const { return icon_; }
    void setIcon(EntryIcon icon);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EntryIcon icon_;
};

} // namespace fw
