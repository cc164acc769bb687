/*
 * Provides the small pieces the layouts are assembled from: the link line, the copy button, a
 * separator and the message for an empty picker. The link line and the copy button read the model
 * each time they paint, so they need a repaint rather than new data. A click on the copy button
 * goes straight to the model, whose copiedChanged signal then updates the name and the drawing.
 * Geometry comes from the owner, except that the empty message places its own parts in a given
 * width.
 */
#include "gui/picker/HeaderPieces.h"

#include "gui/controls/ControlSymbols.h"
#include "gui/picker/PickerModel.h"
#include "gui/theme/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace fw {

QString copyShortcutText() { return QStringLiteral("Ctrl+C"); }

namespace {

struct Run {
    QString text;
    QFont font;
    QColor color;
};

int ceilInt(double value) { return static_cast<int>(std::ceil(value)); }

} // namespace

LinkText::LinkText(const PickerStyle& style, int fontSize, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_fontSize(fontSize) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Carries the whole link, even where the painted text is cut.
    setAccessibleName("Link: " + QString::fromStdString(style.model.link()));
}

int LinkText::lineHeight() const { return ceilInt(QFontMetricsF(Fonts::mono(m_fontSize)).height()); }

// Paints the pieces from left to right until one does not fit; that one is shortened and the later
// ones are dropped. With 300 available and pieces of 60, 150 and 200, the third starts at 210 and
// is cut to 90.
void LinkText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const LinkDisplay& pieces = m_style.model.linkDisplay();
    const QFont regular = Fonts::mono(m_fontSize);
    const QFont strong = Fonts::mono(m_fontSize, QFont::Medium);
    const Run runs[] = {{QString::fromStdString(pieces.prefix), regular, m_style.theme.secondaryText()},
                        {QString::fromStdString(pieces.host), strong, m_style.theme.strongText()},
                        {QString::fromStdString(pieces.rest), regular, m_style.theme.secondaryText()}};
    double x = 0;
    const double available = width();
    for (const Run& run : runs) {
        if (run.text.isEmpty()) continue;
        const QFontMetricsF metrics(run.font);
        const double advance = metrics.horizontalAdvance(run.text);
        const bool fits = x + advance <= available;
        const QString shown =
            fits ? run.text : metrics.elidedText(run.text + QChar(0x2026), Qt::ElideRight, available - x);
        painter.setFont(run.font);
        painter.setPen(run.color);
        painter.drawText(QRectF(x, 0, available - x, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
        if (!fits) break;
        x += advance;
    }
}

CopyButton::CopyButton(const PickerStyle& style, Look look, QWidget* parent)
    : ClickArea(parent)
    , m_style(style)
    , m_look(look) {
    connect(this, &ClickArea::clicked, &style.model, &PickerModel::copyLink);
    connect(&style.model, &PickerModel::copiedChanged, this, &CopyButton::refresh);
    refresh();
}

// The square look shows no words, so its name stays the same. This does not resize the button; a
// layout using naturalWidth() has to place it again.
void CopyButton::refresh() {
    if (m_look == Look::square)
        setAccessibleName("Copy link");
    else
        setAccessibleName(m_style.model.copied() ? "Link copied" : "Copy link");
    update();
}

// Must follow the pill branch of paintEvent: margin 10, symbol 12, gap 6, label, then gap 6 and
// shortcut, margin 10. A label of 28 and a shortcut of 44 give 116; once copied there is no
// shortcut, and a label of 40 gives 78.
int CopyButton::naturalWidth() const {
    const QFontMetricsF text(Fonts::sans(12));
    const QFontMetricsF mono(Fonts::mono(11));
    if (m_style.model.copied()) return ceilInt(10 + 12 + 6 + text.horizontalAdvance("Copied") + 10);
    return ceilInt(10 + 12 + 6 + text.horizontalAdvance("Copy") + 6 +
                   mono.horizontalAdvance(copyShortcutText()) + 10);
}

void CopyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const HUDTheme& theme = m_style.theme;
    const bool copied = m_style.model.copied();
    const QRectF area(rect());
    const auto symbol = [&](const QRectF& box) {
        if (copied)
            paintControlSymbol(painter, "checkmark", box, 12, theme.accent, 1.6);
        else
            paintControlSymbol(painter, "doc.on.doc", box, 12, theme.text());
    };
    if (m_look == Look::square) {
        QPainterPath square;
        square.addRoundedRect(area, 7, 7);
        painter.fillPath(square, theme.controlFill());
        // The square look ends here with the symbol centred in the full area and no text.
        symbol(area);
        return;
    }
    const QFont textFont = m_look == Look::pill ? Fonts::sans(12) : Fonts::sans(13);
    const QFont mono = Fonts::mono(11);
    // Running left edge of the next piece, starting after the margin of 10.
    double x = 10;
    if (m_look == Look::pill) {
        QPainterPath pill;
        pill.addRoundedRect(area, 8, 8);
        painter.fillPath(pill, theme.controlFill());
        symbol(QRectF(x, 0, 12, height()));
        x += 12 + 6;
    } else {
        symbol(QRectF(x, 0, 14, height()));
        x += 14 + 10;
    }
    const QString label =
        m_look == Look::pill ? (copied ? "Copied" : "Copy") : (copied ? "Copied" : "Copy link");
    painter.setFont(textFont);
    painter.setPen(theme.text());
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    // The pill drops the shortcut while it says "Copied", in step with naturalWidth(); the row has
    // a fixed place for it at the right edge and keeps it.
    const bool showsShortcut = m_look == Look::row || !copied;
    if (!showsShortcut) return;
    painter.setFont(mono);
    painter.setPen(theme.secondaryText());
    if (m_look == Look::pill) {
        x += QFontMetricsF(textFont).horizontalAdvance(label) + 6;
        painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         copyShortcutText());
    } else {
        painter.drawText(QRectF(0, 0, width() - 10, height()), Qt::AlignRight | Qt::AlignVCenter,
                         copyShortcutText());
    }
}

Separator::Separator(const PickerStyle& style, QWidget* parent)
    : QWidget(parent)
    , m_color(style.theme.separator()) {
    // The colour was taken from the theme at construction, so a later theme change does not reach
    // an existing separator.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Separator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}

EmptyState::EmptyState(const PickerStyle& style, QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    m_text = new TextLine("No browsers are switched on.", Fonts::sans(13), style.theme.softText(),
                          Qt::ElideRight, this);
    m_text->setAlignment(Qt::AlignCenter);
    m_button = new ClickArea(this);
    m_button->setAccessibleName("Open Settings");
    // The label is a child of the button, so it moves with it and is placed in the button's own
    // coordinates.
    m_buttonText =
        new TextLine("Open Settings", Fonts::sans(13), style.theme.accent, Qt::ElideRight, m_button);
    m_buttonText->setAlignment(Qt::AlignCenter);
    PickerModel* model = &style.model;
    connect(m_button, &ClickArea::clicked, this, [model] {
        // Calls a local copy, so the running callback does not depend on the model's member
        // staying unchanged meanwhile.
        const auto open = model->onOpenSettings;
        open();
    });
}

// Stacks text and button with 12 above and below and 8 between: two lines of 17 give 12 + 17 + 8 +
// 17 + 12 = 66.
int EmptyState::arrange(int width) {
    int y = 12;
    m_text->setGeometry(0, y, width, m_text->lineHeight());
    y += m_text->lineHeight() + 8;
    // The button is its label plus 4, never wider than the space, and centred: a label of 90 in
    // 300 makes it 94 wide at x 103.
    const int buttonWidth = std::min(width, m_buttonText->naturalWidth() + 4);
    m_button->setGeometry((width - buttonWidth) / 2, y, buttonWidth, m_buttonText->lineHeight());
    m_buttonText->setGeometry(0, 0, buttonWidth, m_buttonText->lineHeight());
    y += m_buttonText->lineHeight() + 12;
    setFixedSize(width, y);
    return y;
}

} // namespace fw
