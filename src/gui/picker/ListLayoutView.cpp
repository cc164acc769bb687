/*
 * Builds the picker's list layout as one fixed-width column and keeps it in step with the model's
 * filter. The constructor walks a running y down the panel, and the final y becomes the panel's
 * height. Typing goes to the model first; its filterChanged signal then brings applyFilter back to
 * hide, restack and reselect. Rows are made once and afterwards hidden or moved, so the panel
 * keeps its size while the list shrinks.
 */
#include "gui/controls/ControlSymbols.h"
#include "gui/picker/EntryScroller.h"
#include "gui/picker/HUDShell.h"
#include "gui/picker/HeaderPieces.h"
#include "gui/picker/LayoutViews.h"
#include "gui/picker/PickButton.h"
#include "gui/picker/PickerModel.h"
#include "gui/theme/Fonts.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <cmath>

namespace fw {

namespace {

constexpr int panelWidth = 340;
constexpr int padding = 8;
constexpr int spacing = 6;
constexpr int inner = panelWidth - 2 * padding;

// Rounds to the nearest pixel, halves away from zero, so 37.5 becomes 38. Rows are sized and
// stacked with the same rounded height, which keeps them from drifting apart.
int whole(double length) { return static_cast<int>(std::lround(length)); }

// The rounded field behind the magnifier and the filter text.
class FilterBackground final : public QWidget {
public:
    FilterBackground(const PickerStyle& style, QWidget* parent)
        : QWidget(parent)
        , m_style(style) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_style.theme.controlFill();
        fill.setAlphaF(fill.alphaF() * 0.75f);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(shape, fill);
        paintControlSymbol(painter, "magnifyingglass", QRectF(10, 0, 12, height()), 12,
                           m_style.theme.secondaryText(), 1.3);
    }

private:
    const PickerStyle& m_style;
};

} // namespace

ListLayoutView::ListLayoutView(const PickerStyle& style, QWidget* parent)
    : LayoutView(style, parent) {
    const PickerSizes& sizes = m_style.sizes;
    m_shell = new HUDShell(m_style, 16, this);
    int y = padding;

    if (m_style.model.appearance().showLink) {
        y += 6;
        y += placeLinkColumn(padding + 8, y, inner - 16, 12) + 4;
        y += spacing;
    }

    auto* field = new FilterBackground(m_style, m_shell);
    field->setGeometry(padding, y, inner, 32);
    m_filter = new QLineEdit(field);
    m_filter->setFrame(false);
    m_filter->setFont(Fonts::sans(13));
    m_filter->setPlaceholderText("Type to filter");
    m_filter->setAccessibleName("Filter browsers");
    m_filter->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette colours = m_filter->palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::Text, m_style.theme.text());
    colours.setColor(QPalette::PlaceholderText, m_style.theme.secondaryText());
    colours.setColor(QPalette::Highlight, m_style.theme.accent);
    m_filter->setPalette(colours);
    m_filter->setStyleSheet("QLineEdit { background: transparent; border: none; padding: 0; }");
    // Relative to the field, not the shell: the text starts at 30, past the 10 margin, the 12 wide
    // magnifier and a gap of 8, and is 324 - 40 = 284 wide, ending 10 short of the right edge.
    m_filter->setGeometry(10 + 12 + 8, 0, inner - 10 - 12 - 8 - 10, 32);
    // textEdited fires for typing but not for setText, so the write-back in applyFilter does not
    // loop into setFilter.
    connect(m_filter, &QLineEdit::textEdited, &m_style.model,
            [this](const QString& text) { m_style.model.setFilter(text.toStdString()); });
    connect(&m_style.model, &PickerModel::filterChanged, this, &ListLayoutView::applyFilter);
    y += 32 + spacing;

    const auto& entries = m_style.model.entries();
    if (!entries.empty()) {
        const int rowHeight = whole(sizes.listRowHeight());
        const bool scrolls = static_cast<std::size_t>(sizes.rows) < entries.size();
        m_scroller = new EntryScroller(Qt::Vertical, scrolls, m_shell);
        m_scroller->setGeometry(padding, y, inner, whole(sizes.listHeight()));
        for (const Entry& entry : entries) {
            auto* row = new ListRow(m_style, entry, m_scroller->content());
            row->resize(inner, rowHeight);
            m_buttons.push_back(row);
        }
        y += m_scroller->height() + spacing;
    } else {
        m_empty = new EmptyState(m_style, m_shell);
        m_empty->move(padding, y);
        y += m_empty->arrange(inner) + spacing;
    }

    y += 2;
    (new Separator(m_style, m_shell))->setGeometry(padding, y, inner, 1);
    y += 1 + 2 + spacing;
    (new CopyButton(m_style, CopyButton::Look::row, m_shell))->setGeometry(padding, y, inner, 36);
    y += 36 + padding;

    m_shell->setGeometry(0, 0, panelWidth, y);
    setFixedSize(panelWidth, y);
    // Needs the rows and the scroller to exist: until this call the rows are sized but not
    // stacked.
    applyFilter();
}

void ListLayoutView::applyFilter() {
    // Covers a filter changed in the model by something other than typing. The comparison also
    // avoids a needless setText, which would move the cursor to the end while the user edits in
    // the middle.
    if (m_filter->text().toStdString() != m_style.model.filter())
        m_filter->setText(QString::fromStdString(m_style.model.filter()));
    const std::vector<Entry> shown = m_style.model.filteredEntries();
    int y = 0;
    const int rowHeight = whole(m_style.sizes.listRowHeight());
    for (PickButton* row : m_buttons) {
        const bool kept =
            std::any_of(shown.begin(), shown.end(), [&](const Entry& e) { return e.id == row->entry().id; });
        row->setHidden(!kept);
        if (kept) {
            row->move(0, y);
            y += rowHeight + 2;
        }
    }
    if (m_scroller) {
        // Drops the gap after the last row: three rows of 40 leave y at 126 and the content at
        // 124. With nothing kept y is 0, and the max stops the height going to -2.
        m_scroller->setContentSize(QSize(inner, std::max(y - 2, 0)));
        const bool scrolls = static_cast<std::size_t>(m_style.sizes.rows) < shown.size();
        m_scroller->setScrolls(scrolls);
    }
    // Keep the selection while it is still listed, else move it to the first listed entry.
    const auto& selected = m_style.model.selectedID();
    const bool stillShown =
        std::any_of(shown.begin(), shown.end(), [&](const Entry& e) { return selected == e.id; });
    if (!stillShown)
        m_style.model.setSelectedID(shown.empty() ? std::nullopt
                                                  : std::optional<std::string>(shown.front().id));
    // reportFrame ignores all but the model's first entry, so when filtering hides that one
    // nothing new is reported.
    if (!shown.empty())
        if (PickButton* first = button(shown.front().id)) first->reportFrame();
    revealSelection();
}

void ListLayoutView::showEvent(QShowEvent* event) {
    LayoutView::showEvent(event);
    // A preview leaves the focus where it is; the real picker puts it in the filter so typing
    // works at once.
    if (!m_style.isPreview) m_filter->setFocus(Qt::OtherFocusReason);
}

} // namespace fw
