/*
 * Tells the user which browsers' profile names can't be read and offers one button per browser,
 * whose click emits importRequested with that browser. show() rebuilds the heading and buttons
 * when the list differs from the last one, then hands the buttons to a ButtonFlow. ButtonFlow has
 * no layout: it sets each button's geometry from its size hint, and fitsInRow() decides between
 * row and column both for the height it reports and for the positions.
 */
#include "gui/pages/browsers/ProfileNotice.h"

#include "core/browsers/BrowserCatalog.h"
#include "core/text/AndList.h"
#include "gui/controls/ButtonStyles.h"
#include "gui/pages/browsers/PagePieces.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"

#include <QResizeEvent>

namespace fw {

namespace {

constexpr int spacing = 8;

// The catalog's name of the browser, or the application's own outside the catalog.
std::string browserName(const InstalledApp& app) {
    const BrowserCatalog::Known* row = BrowserCatalog::known(app.bundleID);
    return row ? row->name : app.name;
}

} // namespace

ProfileNotice::ProfileNotice(QWidget* parent)
    : QWidget(parent) {
    auto* layout = column(this, 12);
    auto* words = new QWidget(this);
    auto* wordsColumn = column(words, 4);
    heading_ = textLabel({}, Fonts::sans(13, QFont::DemiBold), Palette::ink(), true, words);
    wordsColumn->addWidget(heading_);
    wordsColumn->addWidget(
        textLabel("Profiles still open correctly, but they're listed by folder, such as "
                  "Profile 1. Click a browser below and choose its profile file to bring in "
                  "the real names, or rename them yourself.",
                  Fonts::sans(13), Palette::muted(), true, words));
    layout->addWidget(words);
    buttonArea_ = new ButtonFlow(this);
    layout->addWidget(buttonArea_);
}

// Visibility is set before the comparison, so it is applied even when the list is unchanged and
// the buttons are kept.
void ProfileNotice::show(const std::vector<InstalledApp>& browsers) {
    setVisible(!browsers.empty());
    if (browsers == browsers_) return;
    browsers_ = browsers;

    // A browser outside the catalog still gets a button, but the heading leaves it out.
    std::vector<std::string> catalogNames;
    for (const InstalledApp& app : browsers)
        if (const BrowserCatalog::Known* row = BrowserCatalog::known(app.bundleID))
            catalogNames.push_back(row->name);
    heading_->setText(qs("Forkwright can't read the profile names of " + andList(catalogNames)));

    // Deletion waits for the event loop, so a button whose click leads back here isn't destroyed
    // inside its own signal.
    for (StyledButton* old : buttons_) old->deleteLater();
    buttons_.clear();
    for (const InstalledApp& app : browsers) {
        auto* button = new StyledButton(qs("Enter " + browserName(app) + " names\u2026"),
                                        PrimaryButtonStyle{32}, buttonArea_);
        // Captures a copy of app, because the loop variable refers into the caller's vector, which
        // the button can outlive.
        connect(button, &QAbstractButton::clicked, this, [this, app] { emit importRequested(app); });
        buttons_.push_back(button);
    }
    buttonArea_->setButtons(buttons_);
}

ButtonFlow::ButtonFlow(QWidget* parent)
    : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Children added to a widget already on screen stay hidden until shown. The direct resizeEvent()
// call places the buttons even when the area keeps its size; the handler ignores its argument, so
// null will do.
void ButtonFlow::setButtons(const std::vector<StyledButton*>& buttons) {
    buttons_ = buttons;
    for (StyledButton* button : buttons_) button->setVisible(true);
    updateGeometry();
    resizeEvent(nullptr);
}

// The loop counts one gap too many: widths 100 and 120 sum to 236, less 8 is 228.
bool ButtonFlow::fitsInRow(int width) const {
    int needed = 0;
    for (const StyledButton* button : buttons_) needed += button->sizeHint().width() + spacing;
    return needed - spacing <= width;
}

// Two buttons 32 high need 32 in a row, or 2 × 40 - 8 = 72 in a column.
int ButtonFlow::heightForWidth(int width) const {
    int height = 0;
    for (const StyledButton* button : buttons_) {
        const int buttonHeight = button->sizeHint().height();
        height = fitsInRow(width) ? std::max(height, buttonHeight) : height + buttonHeight + spacing;
    }
    return fitsInRow(width) || buttons_.empty() ? height : height - spacing;
}

QSize ButtonFlow::sizeHint() const {
    int width = 0;
    for (const StyledButton* button : buttons_) width += button->sizeHint().width() + spacing;
    return {std::max(0, width - spacing), heightForWidth(width)};
}

// The widest button sets the minimum width, so the column always fits.
QSize ButtonFlow::minimumSizeHint() const {
    int width = 0;
    for (const StyledButton* button : buttons_) width = std::max(width, button->sizeHint().width());
    return {width, heightForWidth(width)};
}

void ButtonFlow::resizeEvent(QResizeEvent*) {
    const bool inRow = fitsInRow(width());
    int x = 0;
    int y = 0;
    for (StyledButton* button : buttons_) {
        const QSize size = button->sizeHint();
        button->setGeometry(x, y, size.width(), size.height());
        if (inRow)
            x += size.width() + spacing;
        else
            y += size.height() + spacing;
    }
}

} // namespace fw
