#pragma once

#include "core/browsers/ProfileImport.h"
#include "gui/pages/PageServices.h"
#include "gui/pages/browsers/ProfileImportSheet.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>

namespace fw {

class Card;
class CustomizePanel;
class EntryList;
class ProfileNotice;
class StyledButton;

// The "Browsers & profiles" page: the entries in picker order to reorder, show or hide and
// select, the side panel for the selected one, rescanning and adding applications, bringing
// back removed entries, and naming the profiles of browsers whose lists cannot be read. Every
// change goes through the store; the page keeps only the selection and the open import sheet.
class BrowsersPage : public QWidget {
    Q_OBJECT

public:
    explicit BrowsersPage(const PageServices& services, QWidget* parent = nullptr);

    // The entry shown in the side panel (the first listed one when none was chosen).
    std::optional<std::string> selectedID() const;
    void select(const std::string& id);

    StyledButton* rescanButton() const { return rescan_; }
    StyledButton* addAppButton() const { return addApp_; }
    StyledButton* restoreButton() const { return restore_; }
    ProfileNotice* notice() const { return notice_; }
    EntryList* list() const { return list_; }
    // None while nothing is listed.
    CustomizePanel* panel() const { return panel_; }
    ProfileImportSheet* importSheet() const { return sheet_; }

    // Opens the import sheet for `target` over the window.
    void openImport(const ProfileImportTarget& target);

private:
    void refresh();
    void rescan();
    void addApp();

    PageServices services_;
    std::optional<std::string> chosenID_;
    StyledButton* rescan_ = nullptr;
    StyledButton* addApp_ = nullptr;
    StyledButton* restore_ = nullptr;
    ProfileNotice* notice_ = nullptr;
    Card* noticeCard_ = nullptr;
    EntryList* list_ = nullptr;
    QWidget* panelSlot_ = nullptr;
    CustomizePanel* panel_ = nullptr;
    Card* panelCard_ = nullptr;
    QPointer<ProfileImportSheet> sheet_;
};

} // namespace fw
