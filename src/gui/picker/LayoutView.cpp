/*
 * Holds what the layouts share: finding a button by its entry id, building the link column, and
 * scrolling to the selection whenever it changes. A derived constructor must create m_shell before
 * it calls placeLinkColumn(), which uses the shell as parent.
 */
#include "gui/picker/EntryScroller.h"
#include "gui/picker/HUDShell.h"
#include "gui/picker/HeaderPieces.h"
#include "gui/picker/LayoutViews.h"
#include "gui/picker/PickButton.h"
#include "gui/picker/PickerModel.h"
#include "gui/theme/Fonts.h"

namespace fw {

LayoutView::LayoutView(const PickerStyle& style, QWidget* parent)
    : QWidget(parent)
    , m_style(style) {
    setFocusPolicy(Qt::NoFocus);
    connect(&m_style.model, &PickerModel::selectedIDChanged, this, &LayoutView::revealSelection);
}

// Returns the first match, or null when no button has this id.
PickButton* LayoutView::button(const std::string& id) const {
    for (PickButton* candidate : m_buttons)
        if (candidate->entry().id == id) return candidate;
    return nullptr;
}

QRect LayoutView::shellFrame() const { return m_shell ? m_shell->geometry() : rect(); }

// Returns the height used: a link line of 16 and a source line of 14 give 16 + 2 + 14 = 32, or 16
// without a source.
int LayoutView::placeLinkColumn(int x, int y, int width, int linkSize) {
    m_link = new LinkText(m_style, linkSize, m_shell);
    m_link->setGeometry(x, y, width, m_link->lineHeight());
    int height = m_link->lineHeight();
    if (const auto& name = m_style.model.sourceName()) {
        m_source = new TextLine("from " + QString::fromStdString(*name), Fonts::sans(11),
                                m_style.theme.secondaryText(), Qt::ElideRight, m_shell);
        m_source->setGeometry(x, y + height + 2, width, m_source->lineHeight());
        height += 2 + m_source->lineHeight();
    }
    return height;
}

void LayoutView::revealSelection() {
    // A layout without entries may have no scroller.
    if (!m_scroller) return;
    if (const auto& id = m_style.model.selectedID()) m_scroller->reveal(button(*id));
}

} // namespace fw
