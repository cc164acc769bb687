/*
 * Stacks a title label over a wrapping detail label and sets their fonts, colours and accessible
 * names once, in the constructor.
 */
#include "gui/controls/PageHeader.h"

#include "gui/controls/ControlPaint.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"

#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace fw {

PageHeader::PageHeader(const QString& title, const QString& detail, QWidget* parent)
    : QWidget(parent)
    , title_(new QLabel(title, this))
    , detail_(new QLabel(this)) {
    setMaximumWidth(600);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // The tracking is an absolute distance, here -2% of the size 24, so it has to change along
    // with the font size.
    title_->setFont(tracked(Fonts::sans(24, QFont::DemiBold), -0.48));
    title_->setAccessibleName(title);
    QPalette muted = detail_->palette();
    muted.setColor(QPalette::WindowText, Palette::muted());
    detail_->setPalette(muted);
    // The spacing is carried by a div, which needs rich text. The detail is inserted last, so a
    // "%1" inside it stays as written.
    detail_->setTextFormat(Qt::RichText);
    // Qt's rich text takes the extra space between lines as a line distance.
    detail_->setText(
        QString("<div style=\"line-height: %1px; -qt-line-height-type: line-distance;\">%2</div>")
            .arg(detailLineSpacing)
            .arg(detail));
    detail_->setWordWrap(true);
    // Assistive technology gets the words without the markup: "<b>On</b> now" is read as "On now".
    detail_->setAccessibleName(QTextDocumentFragment::fromHtml(detail).toPlainText());
    column->addWidget(title_);
    column->addWidget(detail_);
}

} // namespace fw
