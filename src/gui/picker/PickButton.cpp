/*
 * Draws the picker's clickable entries and turns mouse events into model calls. The base class
 * paints background and ring from the model's selection and its own hover flag, then lets the
 * subclass draw icon and text through paintLabel. Selection lives in the model, not in the button,
 * so a change there repaints the buttons. A left release inside the button hands the entry to
 * onPick, and moves and resizes pass the first entry's frame to the model for placing the panel.
 */
#include "gui/picker/PickButton.h"

#include "core/browsers/Packaging.h"
#include "gui/picker/PickerModel.h"
#include "gui/theme/Fonts.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace fw {

namespace {

// Cuts text that is too wide with an ellipsis, so a long label stays inside its rectangle instead
// of running under its neighbour.
void drawLine(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
              const QColor& color, Qt::Alignment alignment) {
    painter.setFont(font);
    painter.setPen(color);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, static_cast<int>(alignment), shown);
}

QString qt(const std::string& text) { return QString::fromStdString(text); }

} // namespace

PickButton::PickButton(const PickerStyle& style, Entry entry, double radius, double lineWidth,
                       bool selectsOnHover, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_entry(std::move(entry))
    , m_radius(radius)
    , m_lineWidth(lineWidth)
    , m_selectsOnHover(selectsOnHover) {
    // A click leaves the keyboard focus where it is, for instance in the list's filter field.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    QString name = "Open in " + qt(BrowserCatalog::entrySubtitle(m_entry));
    if (const auto key = style.model.numberKey(m_entry.id)) name += QStringLiteral(" (%1)").arg(*key);
    setAccessibleName(name);
    // Both the button losing the selection and the one gaining it must redraw, and neither knows
    // of the other.
    connect(&style.model, &PickerModel::selectedIDChanged, this, qOverload<>(&QWidget::update));
}

bool PickButton::isSelected() const { return m_style.model.isSelected(m_entry); }

// Compares with the model's full entry list, not the filtered one, so the other buttons return
// early. The frame is in window coordinates, and the controller adds it to its placement request
// before the panel is shown.
void PickButton::reportFrame() {
    const auto& entries = m_style.model.entries();
    if (entries.empty() || entries.front().id != m_entry.id) return;
    m_style.model.setFirstEntryFrame(QRectF(mapTo(window(), QPoint(0, 0)), QSizeF(size())));
}

// Leaves the font and dot sizes to the caller; the strip and the list also set a corner, while the
// grid keeps EntryIcon's own.
EntryIcon PickButton::icon(double size) const {
    EntryIcon result;
    result.entry = m_entry;
    result.size = size;
    result.dotFill = m_style.theme.dotFill();
    result.dotBorder = m_style.theme.dotBorder();
    result.showsDot = true;
    result.customImage = m_style.model.image(m_entry.id);
    result.appIcon = m_style.model.appIcon(m_entry.id);
    return result;
}

void PickButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect());
    if (isSelected()) {
        QPainterPath background;
        background.addRoundedRect(shape, m_radius, m_radius);
        painter.fillPath(background, m_style.theme.selectedFill());
        // A ring inside the edge: the stroke's centre sits half its width in.
        const double inset = m_lineWidth / 2;
        // Worked for a grid tile: line width 2 gives an inset of 1 and a radius of 13, so the
        // stroke covers 0 to 2 from the edge and its outer curve keeps the background's 14.
        painter.setPen(QPen(m_style.theme.accent, m_lineWidth));
        painter.drawRoundedRect(shape.adjusted(inset, inset, -inset, -inset), m_radius - inset,
                                m_radius - inset);
    } else if (m_hovered) {
        painter.setPen(QPen(m_style.theme.hoverRing(), 1));
        painter.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), m_radius - 0.5, m_radius - 0.5);
    }
    painter.setPen(Qt::NoPen);
    paintLabel(painter);
}

void PickButton::enterEvent(QEnterEvent*) {
    m_hovered = true;
    // Strip cells pass true for this; grid tiles and list rows show the faint ring on hover and
    // leave the selection alone.
    if (m_selectsOnHover) m_style.model.setSelectedID(m_entry.id);
    update();
}

void PickButton::leaveEvent(QEvent*) {
    m_hovered = false;
    update();
}

// Accepting the press makes this widget the target of the release, also when the pointer has left
// it, so the release handler has to test the position itself.
void PickButton::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PickButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    // The callback may close the picker and delete this button: copy what it needs first.
    const Entry picked = m_entry;
    const auto onPick = m_style.model.onPick;
    onPick(picked);
}

void PickButton::moveEvent(QMoveEvent*) { reportFrame(); }
void PickButton::resizeEvent(QResizeEvent*) { reportFrame(); }

GridTile::GridTile(const PickerStyle& style, Entry entry, QWidget* parent)
    : PickButton(style, std::move(entry), 14, 2, false, parent) {}

void GridTile::paintLabel(QPainter& painter) {
    const TileMetrics& m = m_style.sizes.m;
    const PickerAppearance& look = m_style.model.appearance();
    const double t = m_style.sizes.tileTopInset();
    EntryIcon tileIcon = icon(m.iconSize);
    tileIcon.fontSize = m.monoSize;
    tileIcon.dotSize = m.dotSize;
    tileIcon.paint(painter, QPointF((width() - m.iconSize) / 2, t));

    const QRectF column(6, 0, width() - 12, height());
    double y = t + m.iconSize + 6;
    if (look.showLabels) {
        const QRectF line(column.left(), y, column.width(), m.labelSize + 2);
        drawLine(painter, line, qt(entry().style.label),
                 Fonts::sans(static_cast<int>(m.labelSize), QFont::DemiBold), m_style.theme.text(),
                 Qt::AlignHCenter | Qt::AlignVCenter);
        y += m.labelSize + 2 + 6;
    }
    if (look.showSubtitles) {
        // y already holds a gap of 6, and going back 3 halves it. A label of size 13 takes 15, so
        // the subtitle starts 18 below the label's top. Without labels it starts 3 below the icon.
        const QRectF line(column.left(), y - 3, column.width(), m.subtitleSize + 2);
        drawLine(painter, line, qt(BrowserCatalog::entrySubtitle(entry())),
                 Fonts::sans(static_cast<int>(m.subtitleSize)), m_style.theme.secondaryText(),
                 Qt::AlignHCenter | Qt::AlignVCenter);
    }
    if (look.showKeys)
        if (const auto key = m_style.model.numberKey(entry().id))
            drawLine(painter, QRectF(8, 6, 24, 14), QString::number(*key), Fonts::mono(11),
                     m_style.theme.secondaryText(), Qt::AlignLeft | Qt::AlignTop);
}

StripCell::StripCell(const PickerStyle& style, Entry entry, QWidget* parent)
    : PickButton(style, std::move(entry), 12, 2, true, parent) {}

void StripCell::paintLabel(QPainter& painter) {
    const double edge = m_style.sizes.m.stripIconSize;
    EntryIcon cellIcon = icon(edge);
    cellIcon.corner = 9;
    cellIcon.fontSize = 13;
    cellIcon.dotSize = 15;
    cellIcon.paint(painter, QPointF((width() - edge) / 2, (height() - edge) / 2));
}

ListRow::ListRow(const PickerStyle& style, Entry entry, QWidget* parent)
    : PickButton(style, std::move(entry), 8, 1.5, false, parent) {}

void ListRow::paintLabel(QPainter& painter) {
    const double edge = m_style.sizes.m.rowIconSize;
    const PickerAppearance& look = m_style.model.appearance();
    EntryIcon rowIcon = icon(edge);
    rowIcon.corner = 7;
    rowIcon.fontSize = 11;
    rowIcon.dotSize = 13;
    rowIcon.paint(painter, QPointF(10, (height() - edge) / 2));

    double right = width() - 10;
    const QFont keyFont = Fonts::mono(11);
    if (look.showKeys)
        if (const auto key = m_style.model.numberKey(entry().id)) {
            const QString text = QString::number(*key);
            const double keyWidth = QFontMetricsF(keyFont).horizontalAdvance(text);
            // drawLine elides to the rectangle's width, so one spare unit keeps rounding from
            // turning the number into an ellipsis.
            drawLine(painter, QRectF(right - keyWidth, 0, keyWidth + 1, height()), text, keyFont,
                     m_style.theme.secondaryText(), Qt::AlignRight | Qt::AlignVCenter);
            right -= keyWidth + 10;
        }

    const double left = 10 + edge + 10;
    const QFont labelFont = Fonts::sans(13, QFont::DemiBold);
    const QFont subtitleFont = Fonts::sans(11);
    // Hidden lines count as 0, which centres whatever remains. A row 40 high with a 16 label and a
    // 13 subtitle starts at (40 - 16 - 1 - 13) / 2 = 5 and puts the subtitle at 22.
    const double labelHeight = look.showLabels ? QFontMetricsF(labelFont).height() : 0;
    const double subtitleHeight = look.showSubtitles ? QFontMetricsF(subtitleFont).height() : 0;
    const double gap = look.showLabels && look.showSubtitles ? 1 : 0;
    double y = (height() - labelHeight - gap - subtitleHeight) / 2;
    if (look.showLabels) {
        drawLine(painter, QRectF(left, y, right - left, labelHeight), qt(entry().style.label), labelFont,
                 m_style.theme.text(), Qt::AlignLeft | Qt::AlignVCenter);
        y += labelHeight + gap;
    }
    if (look.showSubtitles)
        drawLine(painter, QRectF(left, y, right - left, subtitleHeight),
                 qt(BrowserCatalog::entrySubtitle(entry())), subtitleFont, m_style.theme.secondaryText(),
                 Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace fw
