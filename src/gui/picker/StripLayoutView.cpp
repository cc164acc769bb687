/*
 * Lays out the strip once, in the constructor: a shell with an optional link row above a row of
 * square cells, or an empty state when there are no entries, and below the shell a caption for the
 * selected entry. A running y adds up the shell's height from top to bottom. captionRuns feeds
 * both the measuring and the painting of the caption, so the reserved width and the drawn text
 * stay in step. Later selection changes repaint the caption without resizing anything.
 */
#include "core/browsers/Packaging.h"
#include "gui/picker/EntryScroller.h"
#include "gui/picker/HUDShell.h"
#include "gui/picker/HeaderPieces.h"
#include "gui/picker/LayoutViews.h"
#include "gui/picker/PickButton.h"
#include "gui/picker/PickerModel.h"
#include "gui/theme/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace fw {

namespace {

constexpr int padding = 8;
constexpr int captionHeight = 26;

int whole(double length) { return static_cast<int>(std::lround(length)); }

struct CaptionRun {
    QString text;
    QFont font;
    bool secondary;
};

// Runs come in drawing order: label, subtitle, key. Each depends on its appearance switch, so the
// list can be empty, and an entry without a number key gets no key run even when keys are shown.
std::vector<CaptionRun> captionRuns(const PickerModel& model, const Entry& entry) {
    const PickerAppearance& look = model.appearance();
    std::vector<CaptionRun> runs;
    if (look.showLabels)
        runs.push_back({QString::fromStdString(entry.style.label), Fonts::sans(12, QFont::DemiBold), false});
    if (look.showSubtitles)
        runs.push_back({QString::fromStdString(BrowserCatalog::entrySubtitle(entry)), Fonts::sans(12), true});
    if (look.showKeys)
        if (const auto key = model.numberKey(entry.id))
            runs.push_back({QString::number(*key), Fonts::mono(11), true});
    return runs;
}

double runsWidth(const std::vector<CaptionRun>& runs) {
    double width = 0;
    for (const CaptionRun& run : runs) width += QFontMetricsF(run.font).horizontalAdvance(run.text);
    // Adds 6 between runs and 10 of padding at each end: runs of 60, 40 and 7 give 107 + 12 + 20 =
    // 139. The max keeps the unsigned subtraction from wrapping when there are no runs.
    return width + 6.0 * static_cast<double>(std::max<std::size_t>(runs.size(), 1) - 1) + 20;
}

// The pill under the strip naming the selected entry.
class Caption final : public QWidget {
public:
    Caption(const PickerStyle& style, QWidget* parent)
        : QWidget(parent)
        , m_style(style) {
        // Clicks pass through to whatever lies beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& id = m_style.model.selectedID();
        const auto& entries = m_style.model.entries();
        const auto found =
            std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return id == e.id; });
        // With no selection, or an id not in the list, nothing is painted.
        if (found == entries.end()) return;
        const auto runs = captionRuns(m_style.model, *found);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const double pillWidth = std::min<double>(runsWidth(runs), width());
        // The widget is as wide as the whole layout, so the pill is centred in it: a pill of 200
        // in a width of 356 starts at 78.
        const QRectF pill((width() - pillWidth) / 2, 0, pillWidth, height());
        QPainterPath shape;
        shape.addRoundedRect(pill, 8, 8);
        painter.fillPath(shape, m_style.theme.captionPillFill());
        double x = pill.left() + 10;
        const double right = pill.right() - 10;
        for (const CaptionRun& run : runs) {
            const QFontMetricsF metrics(run.font);
            // Each run gets only the room left before the right padding. x then moves on by the
            // width actually shown plus the same gap of 6 that runsWidth counts.
            const QString shown = metrics.elidedText(run.text, Qt::ElideRight, right - x);
            painter.setFont(run.font);
            painter.setPen(run.secondary ? m_style.theme.captionPillSecondaryText()
                                         : m_style.theme.captionPillText());
            painter.drawText(QRectF(x, 0, right - x, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
            x += metrics.horizontalAdvance(shown) + 6;
        }
    }

private:
    // A reference, not a copy, so the style must outlive the caption.
    const PickerStyle& m_style;
};

} // namespace

int StripLayoutView::captionWidth(const Entry& entry) const {
    // Rounded up so that a fraction of a pixel can't force the text to be elided.
    return static_cast<int>(std::ceil(runsWidth(captionRuns(m_style.model, entry))));
}

StripLayoutView::StripLayoutView(const PickerStyle& style, QWidget* parent)
    : LayoutView(style, parent) {
    const PickerSizes& sizes = m_style.sizes;
    const auto& entries = m_style.model.entries();
    const int stripWidth = whole(sizes.stripWidth());
    const int cell = whole(sizes.stripCell());
    // At least 340 wide; a strip of 500 gives 516.
    const int panelWidth = std::max(340, stripWidth + 2 * padding);
    const int inner = panelWidth - 2 * padding;
    m_shell = new HUDShell(m_style, 16, this);
    int y = padding;

    if (m_style.model.appearance().showLink) {
        y += 2;
        m_link = new LinkText(m_style, 12, m_shell);
        const int rowX = padding + 6;
        const int rowWidth = inner - 12;
        // Leaves a gap of 8 and the 26-wide copy button at the right: in a panel of 340 the row is
        // 312 and the link gets 278. The text is centred in the row's height of 26.
        m_link->setGeometry(rowX, y + (26 - m_link->lineHeight()) / 2, rowWidth - 8 - 26,
                            m_link->lineHeight());
        (new CopyButton(m_style, CopyButton::Look::square, m_shell))
            ->setGeometry(rowX + rowWidth - 26, y, 26, 26);
        y += 26 + 8;
    }
    if (!entries.empty()) {
        m_scroller = new EntryScroller(Qt::Horizontal, sizes.stripScrolls(), m_shell);
        m_scroller->setGeometry((panelWidth - stripWidth) / 2, y, stripWidth, cell);
        const auto count = static_cast<int>(entries.size());
        // The content may be wider than the scroller showing it. Five cells of 60 with gaps of 4
        // need 316.
        m_scroller->setContentSize(QSize(count * cell + (count - 1) * 4, cell));
        for (int i = 0; i < count; ++i) {
            auto* button =
                new StripCell(m_style, entries[static_cast<std::size_t>(i)], m_scroller->content());
            button->setGeometry(i * (cell + 4), 0, cell, cell);
            m_buttons.push_back(button);
        }
        y += cell;
    } else {
        auto* empty = new EmptyState(m_style, m_shell);
        empty->move(padding, y);
        // arrange returns the height used at this width.
        y += empty->arrange(inner);
    }
    y += padding;
    const int shellHeight = y;

    // Sized for the widest caption, so no later selection is cut off.
    int width = panelWidth;
    for (const Entry& entry : entries) width = std::max(width, captionWidth(entry));
    // A caption wider than the panel widens the layout but not the shell, which is centred: a
    // panel of 340 in a width of 400 starts at 30.
    m_shell->setGeometry((width - panelWidth) / 2, 0, panelWidth, shellHeight);
    int height = shellHeight;
    if (!entries.empty()) {
        m_caption = new Caption(m_style, this);
        m_caption->setGeometry(0, shellHeight + 10, width, captionHeight);
        height += 10 + captionHeight;
        // A repaint is enough, since the width already fits every entry's caption.
        connect(&m_style.model, &PickerModel::selectedIDChanged, m_caption, qOverload<>(&QWidget::update));
    }
    setFixedSize(width, height);
    // Runs after the shell has its final place, because moving the shell moves the first cell with
    // it.
    if (!m_buttons.empty()) m_buttons.front()->reportFrame();
    revealSelection();
}

} // namespace fw
