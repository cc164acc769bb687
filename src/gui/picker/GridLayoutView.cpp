/*
 * Builds the grid panel from top to bottom in its constructor. A running y passes through the link
 * header, the scrolling tiles and the footer, or through a short message when there are no
 * entries, and its final value becomes the panel's height. Afterwards this class moves only the
 * header pieces again, when the copied state changes. The shell has to be created first, since the
 * other pieces are its children.
 */
#include "gui/controls/ControlSymbols.h"
#include "gui/picker/EntryScroller.h"
#include "gui/picker/Footer.h"
#include "gui/picker/HUDShell.h"
#include "gui/picker/HeaderPieces.h"
#include "gui/picker/LayoutViews.h"
#include "gui/picker/PickButton.h"
#include "gui/picker/PickerModel.h"

#include <QPainter>

#include <cmath>

namespace fw {

namespace {

constexpr int padding = 14;
constexpr int spacing = 12;
constexpr int gap = 6;

// Rounds to the nearest integer, with halves away from zero: 10.5 becomes 11.
int whole(double length) { return static_cast<int>(std::lround(length)); }

// The "link" symbol at the head of the grid's header.
class LinkSymbol final : public QWidget {
public:
    LinkSymbol(QColor color, QWidget* parent)
        : QWidget(parent)
        , m_color(std::move(color)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintControlSymbol(painter, "link", QRectF(rect()), 13, m_color, 1.3);
    }

private:
    QColor m_color;
};

} // namespace

GridLayoutView::GridLayoutView(const PickerStyle& style, QWidget* parent)
    : LayoutView(style, parent) {
    const PickerSizes& sizes = m_style.sizes;
    const PickerAppearance& look = m_style.model.appearance();
    const int width = whole(sizes.gridPanelWidth());
    const int inner = width - 2 * padding;
    m_shell = new HUDShell(m_style, 18, this);
    int y = padding;

    if (look.showLink) {
        y += 4;
        m_linkSymbol = new LinkSymbol(m_style.theme.secondaryText(), m_shell);
        m_copy = new CopyButton(m_style, CopyButton::Look::pill, m_shell);
        const int columnX = padding + 4 + 13 + 10;
        // Width 0 is provisional: only the column's height is needed here, and placeHeader() sets
        // the real width.
        const int columnHeight = placeLinkColumn(columnX, y, 0, 13);
        // At least 30, the height placeHeader() gives the copy button.
        const int rowHeight = std::max(30, columnHeight);
        m_headerRect = QRect(padding + 4, y, inner - 8, rowHeight);
        placeHeader();
        // The button's label changes with the copied state and so does its width, which moves the
        // edge of the link column.
        connect(&m_style.model, &PickerModel::copiedChanged, this, &GridLayoutView::placeHeader);
        y += rowHeight + spacing;
        (new Separator(m_style, m_shell))->setGeometry(padding, y, inner, 1);
        y += 1 + spacing;
    }

    const auto& entries = m_style.model.entries();
    if (!entries.empty()) {
        const int tileWidth = whole(sizes.m.tileWidth);
        const int tileHeight = whole(sizes.tileHeight());
        const auto columns = static_cast<std::size_t>(sizes.columns);
        m_scroller = new EntryScroller(Qt::Vertical, sizes.gridScrolls(), m_shell);
        m_scroller->setGeometry(padding, y, inner, whole(sizes.gridHeight()));
        const auto rowsNeeded = static_cast<int>(sizes.rowsNeeded());
        // There is one gap fewer than there are rows: 3 rows of 90 need 270 + 2 * 6 = 282.
        m_scroller->setContentSize(
            QSize(whole(sizes.gridWidth()), rowsNeeded * tileHeight + (rowsNeeded - 1) * gap));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto* tile = new GridTile(m_style, entries[i], m_scroller->content());
            // Fills row by row: with 5 columns, index 7 lands in column 2 of row 1. The column
            // count must not be zero.
            const auto column = static_cast<int>(i % columns);
            const auto row = static_cast<int>(i / columns);
            tile->setGeometry(column * (tileWidth + gap), row * (tileHeight + gap), tileWidth, tileHeight);
            m_buttons.push_back(tile);
        }
        y += m_scroller->height() + spacing;
        (new Separator(m_style, m_shell))->setGeometry(padding, y, inner, 1);
        y += 1 + spacing;
        m_footer = new Footer(m_style, m_shell);
        const int footerHeight = m_footer->arrange(inner - 8);
        m_footer->move(padding + 4, y);
        y += footerHeight + 2;
    } else {
        auto* empty = new EmptyState(m_style, m_shell);
        empty->move(padding, y);
        y += empty->arrange(inner);
    }
    y += padding;
    m_shell->setGeometry(0, 0, width, y);
    setFixedSize(width, y);
    // Both calls come last, when the tiles, the shell and the view have their final geometry.
    if (!m_buttons.empty()) m_buttons.front()->reportFrame();
    revealSelection();
}

// Works inwards from both ends: the symbol on the left and the button on the right take fixed
// widths, and the link column gets what remains.
void GridLayoutView::placeHeader() {
    const QRect row = m_headerRect;
    m_linkSymbol->setGeometry(row.x(), row.y() + (row.height() - 13) / 2, 13, 13);
    const int copyWidth = m_copy->naturalWidth();
    // QRect::right() is x + width - 1, hence the + 1. A row at x 18 with width 364 ends at 382, so
    // a button 100 wide starts at 282 and the link column runs from 41 for 231.
    m_copy->setGeometry(row.right() + 1 - copyWidth, row.y() + (row.height() - 30) / 2, copyWidth, 30);
    const int columnX = row.x() + 13 + 10;
    const int columnWidth = m_copy->x() - 10 - columnX;
    int columnHeight = m_link->height() + (m_source ? 2 + m_source->height() : 0);
    int top = row.y() + (row.height() - columnHeight) / 2;
    m_link->setGeometry(columnX, top, columnWidth, m_link->height());
    if (m_source) m_source->setGeometry(columnX, top + m_link->height() + 2, columnWidth, m_source->height());
}

} // namespace fw
