/*
 * Builds the settings window's content and switches between its pages. The constructor makes the
 * sidebar and the page area first, because setPage() works on the buttons and the stack they
 * create. All pages are built up front and stay in the stack, so switching only changes which one
 * shows. A click on a navigation button and a call from outside both end in setPage(), which keeps
 * the stored page, the buttons and the stack in agreement.
 */
#include "gui/settings/SettingsView.h"

#include "gui/pages/PageServices.h"
#include "gui/settings/NavButton.h"
#include "gui/settings/SettingsPages.h"
#include "gui/settings/SidebarControls.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>

namespace fw {

namespace {

constexpr int sidebarWidth = 216;

void fill(QWidget* widget, const QColor& color) {
    QPalette colors = widget->palette();
    colors.setColor(QPalette::Window, color);
    widget->setPalette(colors);
    // A plain child widget does not paint its Window colour unless this is set.
    widget->setAutoFillBackground(true);
}

} // namespace

SettingsView::SettingsView(const SettingsServices& services, QWidget* parent)
    : QWidget(parent) {
    // The window keeps its own light look whatever the desktop's colour scheme.
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, Palette::ink());
    colors.setColor(QPalette::Text, Palette::ink());
    colors.setColor(QPalette::ButtonText, Palette::ink());
    colors.setColor(QPalette::Window, Palette::paper());
    colors.setColor(QPalette::Highlight, Palette::focus());
    setPalette(colors);
    setFont(Fonts::sans(13));
    setMinimumSize(980, 600);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* line = new QWidget(this);
    line->setFixedWidth(1);
    fill(line, Palette::hairline());
    row->addWidget(makeSidebar(services));
    row->addWidget(line);
    // The stretch of 1 gives the page area all the width left beside the fixed sidebar and line.
    row->addWidget(makePageArea(services), 1);
    // page_ already holds this value, so no signal goes out, but the call is needed to mark the
    // first button as current.
    setPage(SettingsPage::browsers);
}

QWidget* SettingsView::makeSidebar(const SettingsServices& services) {
    sidebar_ = new QWidget(this);
    sidebar_->setFixedWidth(sidebarWidth);
    fill(sidebar_, Palette::sidebar());
    auto* column = new QVBoxLayout(sidebar_);
    // The top clears the space a title bar's buttons would take on desktops that draw into it.
    column->setContentsMargins(12, 48, 12, 22);
    column->setSpacing(4);
    column->addWidget(new SidebarHeader(sidebar_));
    for (SettingsPage page : allSettingsPages) {
        auto* button = new NavButton(page, sidebar_);
        // The page is captured by value, since the loop variable is gone by the time of a click.
        connect(button, &QAbstractButton::clicked, this, [this, page] { setPage(page); });
        navButtons_.push_back(button);
        column->addWidget(button);
    }
    column->addSpacing(16);
    // Takes up the spare height, which keeps the navigation at the top and the controls below at
    // the bottom.
    column->addStretch(1);
    loginItemControl_ = new LoginItemControl(services.loginItem, sidebar_);
    updateControl_ = new UpdateControl(services.updater, sidebar_);
    defaultBrowserCard_ = new DefaultBrowserCard(services.defaultBrowser, sidebar_);
    column->addWidget(loginItemControl_);
    column->addWidget(updateControl_);
    column->addWidget(defaultBrowserCard_);
    return sidebar_;
}

QWidget* SettingsView::makePageArea(const SettingsServices& services) {
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the viewport's width, so that text wraps to it; with no horizontal
    // bar, a page wider than the viewport would be cut off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget(scroll);
    fill(content, Palette::paper());
    auto* padded = new QVBoxLayout(content);
    padded->setContentsMargins(36, 32, 36, 40);
    pages_ = new QStackedWidget(content);
    PageServices pageServices;
    if (services.platform)
        pageServices = fw::pageServices(*services.platform, services.store, services.onTestLink);
    else {
        // Without a platform the pages get just the store, which may be null, and the test link
        // action; the other services keep their defaults.
        pageServices.store = services.store;
        pageServices.testLink = services.onTestLink;
    }
    // Comes after both branches so that a function given by the caller replaces the one set there;
    // an empty one leaves it alone.
    if (services.profileFolder) pageServices.profileFolder = services.profileFolder;
    // The order matters: setPage() uses the enum value as the stack index, so appearance, value 1,
    // must be the second widget added.
    for (SettingsPage page : allSettingsPages)
        pages_->addWidget(makeSettingsPage(page, pageServices, pages_));
    padded->addWidget(pages_);
    scroll->setWidget(content);
    fill(scroll->viewport(), Palette::paper());
    return scroll;
}

NavButton* SettingsView::navButton(SettingsPage page) const {
    for (NavButton* button : navButtons_)
        if (button->item() == page) return button;
    return nullptr;
}

QWidget* SettingsView::currentPage() const { return pages_->currentWidget(); }

void SettingsView::setPage(SettingsPage page) {
    // Compared before page_ is overwritten, or no change would ever be seen.
    const bool changed = page != page_;
    page_ = page;
    for (NavButton* button : navButtons_) button->setCurrent(button->item() == page);
    pages_->setCurrentIndex(static_cast<int>(page));
    // Sent last, so a receiver that asks for page() or currentPage() finds the new page; choosing
    // the current page again sends nothing.
    if (changed) emit pageChanged(page);
}

} // namespace fw
