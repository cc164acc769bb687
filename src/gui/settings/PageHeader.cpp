/*
 * Stacks a page's title above a muted, wrapping detail text, at most 600 wide. The detail is read
 * as HTML, so literal markup characters in it must come escaped.
 */
#include "gui/settings/PageHeader.h"

#include "gui/settings/ControlPaint.h"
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
    title_->setFont(tracked(Fonts::sans(24, QFont::DemiBold), -0.48));
    title_->setAccessibleName(title);
    // Starts from the label's own palette so that only the text colour differs.
    QPalette muted = detail_->palette();
    muted.setColor(QPalette::WindowText, Palette::muted());
    detail_->setPalette(muted);
    detail_->setTextFormat(Qt::RichText);
    detail_->setText(detail);
    detail_->setWordWrap(true);
    // The accessible name takes the text without its tags.
    detail_->setAccessibleName(QTextDocumentFragment::fromHtml(detail).toPlainText());
    column->addWidget(title_);
    column->addWidget(detail_);
}

} // namespace fw
