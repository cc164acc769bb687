/*
 * Builds the page once, then redraws it from the store through refresh. Row actions and buttons
 * ask the store for a change, and its configChanged and blockedAppsChanged signals bring the
 * result back, so the handlers do not edit the widgets' data themselves. Selection is the
 * exception: select records an id here and refreshes at once. The side panel is created when there
 * is an entry to show, reused while there is one, and dropped when the list is empty.
 */
#include "gui/pages/browsers/BrowsersPage.h"

#include "core/browsers/BrowserCatalog.h"
#include "core/browsers/EntryListState.h"
#include "gui/controls/ButtonStyles.h"
#include "gui/controls/PageHeader.h"
#include "gui/controls/SmallControls.h"
#include "gui/pages/browsers/CustomizePanel.h"
#include "gui/pages/browsers/EntryList.h"
#include "gui/pages/browsers/EntryRow.h"
#include "gui/pages/browsers/PagePieces.h"
#include "gui/pages/browsers/ProfileImportSheet.h"
#include "gui/pages/browsers/ProfileNotice.h"
#include "services/store/ConfigStore.h"

#include <QApplication>
#include <QFileInfo>

namespace fw {

BrowsersPage::BrowsersPage(const PageServices& services, QWidget* parent)
    : QWidget(parent)
    , services_(services) {
    setAccessibleName("Browsers & profiles");
    auto* layout = column(this, 22);

    auto* header = new QWidget(this);
    auto* headerRow = row(header, 16);
    headerRow->addWidget(
        new PageHeader("Browsers & profiles",
                       "Drag to reorder. This order is the order in the picker, and the first "
                       "nine visible entries get number keys.",
                       header),
        0, Qt::AlignBottom);
    headerRow->addStretch();
    rescan_ = new StyledButton("Rescan browsers", GhostButtonStyle{34}, header);
    rescan_->setSymbol("arrow.clockwise");
    addApp_ = new StyledButton("Add app\u2026", PrimaryButtonStyle{34}, header);
    headerRow->addWidget(rescan_, 0, Qt::AlignBottom);
    headerRow->addWidget(addApp_, 0, Qt::AlignBottom);
    connect(rescan_, &QAbstractButton::clicked, this, &BrowsersPage::rescan);
    connect(addApp_, &QAbstractButton::clicked, this, &BrowsersPage::addApp);
    layout->addWidget(header);

    notice_ = new ProfileNotice;
    noticeCard_ = card(notice_, 16);
    noticeCard_->setParent(this);
    connect(notice_, &ProfileNotice::importRequested, this, [this](const InstalledApp& app) {
        const BrowserCatalog::Known* row = BrowserCatalog::known(app.bundleID);
        // The import needs a catalogue row with a support directory; for an application without
        // one the request does nothing.
        if (row && row->supportDirectory) openImport(ProfileImportTarget{app, *row});
    });
    layout->addWidget(noticeCard_);

    auto* body = new QWidget(this);
    auto* bodyRow = row(body, 24);
    auto* left = new QWidget(body);
    left->setMinimumWidth(340);
    auto* leftColumn = column(left, 12);
    list_ = new EntryList;
    leftColumn->addWidget(card(list_, 0));
    restore_ = new StyledButton({}, GhostButtonStyle{32}, left);
    leftColumn->addWidget(restore_, 0, Qt::AlignLeft);
    leftColumn->addStretch();
    bodyRow->addWidget(left, 1, Qt::AlignTop);
    panelSlot_ = new QWidget(body);
    panelSlot_->setFixedWidth(320);
    // The slot keeps its fixed width and an empty layout, so refresh can add or drop the panel's
    // card without the list beside it changing width.
    column(panelSlot_, 0);
    bodyRow->addWidget(panelSlot_, 0, Qt::AlignTop);
    layout->addWidget(body);
    layout->addStretch();

    connect(restore_, &QAbstractButton::clicked, this, [this] {
        if (services_.store) services_.store->restoreRemovedEntries();
    });
    connect(list_, &EntryList::selectRequested, this, &BrowsersPage::select);
    connect(list_, &EntryList::visibilityToggled, this, [this](const std::string& id, bool visible) {
        if (services_.store) services_.store->updateEntry(id, [&](Entry& e) { e.isVisible = visible; });
    });
    // Two kinds of move reach the store: this one names the entry to land before, while
    // moveByRequested below gives a number of places.
    connect(list_, &EntryList::moveRequested, this, [this](const std::string& id, const std::string& before) {
        if (services_.store) services_.store->moveEntry(id, before);
    });
    connect(list_, &EntryList::moveByRequested, this, [this](const std::string& id, int by) {
        if (services_.store) services_.store->moveEntry(id, by);
    });
    connect(list_, &EntryList::removeRequested, this, [this](const std::string& id) {
        if (services_.store) services_.store->removeEntries({id});
    });

    // Without a store the page is still built; refresh then shows an empty list, no notice and no
    // side panel.
    if (services_.store) {
        connect(services_.store, &ConfigStore::configChanged, this, &BrowsersPage::refresh);
        connect(services_.store, &ConfigStore::blockedAppsChanged, this, &BrowsersPage::refresh);
    }
    refresh();
}

std::optional<std::string> BrowsersPage::selectedID() const {
    if (!services_.store) return std::nullopt;
    // Uses the same rule as refresh, so the id reported here is that of the entry in the side
    // panel even when the chosen one is no longer listed.
    const std::optional<Entry> shown = EntryListState::selected(services_.store->listedEntries(), chosenID_);
    return shown ? std::optional<std::string>(shown->id) : std::nullopt;
}

void BrowsersPage::select(const std::string& id) {
    // The id is stored without checking that it is listed; EntryListState::selected settles what
    // is shown at each refresh, so a stale id does no harm here.
    chosenID_ = id;
    refresh();
}

void BrowsersPage::refresh() {
    const std::vector<Entry> listed =
        services_.store ? services_.store->listedEntries() : std::vector<Entry>();
    const std::optional<Entry> shown = EntryListState::selected(listed, chosenID_);

    // Worked out over the whole list at once, because an entry's number key depends on the entries
    // before it.
    const std::map<std::string, int> keys = numberKeys(listed);
    // Built in the same order as the listed entries, one state per entry, since the list receives
    // the two as parallel vectors. The store is used unchecked in the loop because without one the
    // list is empty and the body does not run.
    std::vector<EntryRowState> states;
    for (const Entry& entry : listed) {
        // Checked every time the list is drawn: the application may have been uninstalled.
        const bool installed = QFileInfo::exists(qs(entry.appPath));
        states.push_back({EntryListState::keyText(entry, keys), EntryListState::subtitle(entry, installed),
                          shown && shown->id == entry.id, services_.store->image(entry.style),
                          services_.applicationIcon(entry.appPath)});
    }
    list_->show(listed, states);

    // The store's configuration still holds removed entries, so the difference is their number: 12
    // stored and 10 listed gives "Restore removed (2)". The subtraction is unsigned and relies on
    // the listed entries being a part of the stored ones.
    const std::size_t removed =
        services_.store ? services_.store->config().entries.size() - listed.size() : 0;
    restore_->setVisible(removed > 0);
    restore_->setText(qs("Restore removed (" + std::to_string(removed) + ")"));
    restore_->setAccessibleName(restore_->text());

    const std::vector<InstalledApp> missing =
        services_.store ? services_.store->browsersMissingProfiles() : std::vector<InstalledApp>();
    notice_->show(missing);
    noticeCard_->setVisible(!missing.empty());

    if (!shown) {
        // A refresh can start from a click inside this very panel, such as Remove, so the card is
        // hidden now and deleted once control is back in the event loop. Both pointers are cleared
        // so that the next refresh with an entry builds a new panel.
        if (panelCard_) {
            panelCard_->hide();
            panelCard_->deleteLater();
        }
        panelCard_ = nullptr;
        panel_ = nullptr;
        return;
    }
    // An existing panel is given the new entry instead of being rebuilt, which keeps the focus and
    // the text cursor while the user types into a field whose edits cause a refresh.
    if (!panel_) {
        panel_ = new CustomizePanel(services_, *shown);
        connect(panel_, &CustomizePanel::editProfilesRequested, this, [this](const Entry& entry) {
            if (const auto target = ProfileImportTarget::forEntry(entry)) openImport(*target);
        });
        panelCard_ = card(panel_, 20);
        panelSlot_->layout()->addWidget(panelCard_);
    } else {
        panel_->setEntry(*shown);
    }
}

void BrowsersPage::rescan() {
    if (!services_.store) return;
    // Discovery reads every browser's files; say so while it runs.
    rescan_->setText("Rescanning\u2026");
    rescan_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The rescan blocks the event loop, so an ordinary update would not be drawn until it was
    // over; repaint draws the new label straight away.
    rescan_->repaint();
    services_.store->rescan();
    QApplication::restoreOverrideCursor();
    rescan_->setText("Rescan browsers");
    rescan_->setEnabled(true);
}

void BrowsersPage::addApp() {
    if (!services_.store) return;
    // No id means no application was added, and the selection stays as it was.
    if (const std::optional<std::string> id = services_.store->addCustomApp()) select(*id);
}

void BrowsersPage::openImport(const ProfileImportTarget& target) {
    // One sheet at a time: a second request is ignored while the first exists. Finishing the sheet
    // deletes it later, and the QPointer then becomes null by itself, which allows the next one to
    // open.
    if (sheet_) return;
    sheet_ = new ProfileImportSheet(target, services_, window());
    connect(sheet_, &QDialog::finished, sheet_, &QObject::deleteLater);
    sheet_->open();
}

} // namespace fw
