#pragma once

#include "core/model/AppConfig.h"
#include "gui/pages/PageServices.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace fw {

class BoxedField;
class EntryIconBox;
class RadioRow;
class StyledButton;
class SwatchButton;

// The side panel of the Browsers page for one entry: a preview as the picker shows it, its
// label, badge text, profile dot, colour and icon kind, how it launches, help for a profile
// still named by folder, and moving, resetting and removing it. Every change is written to
// the store at once; the page hands the panel the entry's current value after each change.
class CustomizePanel : public QWidget {
    Q_OBJECT

public:
    CustomizePanel(const PageServices& services, Entry entry, QWidget* parent = nullptr);

    const Entry& entry() const { return entry_; }
    // Shows `entry`; fields the user is editing keep their cursor when the text is unchanged.
    void setEntry(Entry entry);

    EntryIconBox* previewIcon() const { return previewIcon_; }
    QLabel* previewLabel() const { return previewLabel_; }
    QLabel* previewSubtitle() const { return previewSubtitle_; }
    BoxedField* labelField() const { return label_; }
    BoxedField* badgeField() const { return badge_; }
    BoxedField* dotField() const { return dot_; }
    const std::vector<SwatchButton*>& swatches() const { return swatches_; }
    const std::vector<RadioRow*>& iconRows() const { return iconRows_; }
    QLabel* launchText() const { return launch_; }
    QWidget* unnamedHelp() const { return unnamedHelp_; }
    StyledButton* openProfileButton() const { return openProfile_; }
    StyledButton* editProfilesButton() const { return editProfiles_; }
    StyledButton* moveUpButton() const { return moveUp_; }
    StyledButton* moveDownButton() const { return moveDown_; }
    StyledButton* resetButton() const { return reset_; }
    StyledButton* removeButton() const { return remove_; }
    StyledButton* removeAllButton() const { return removeAll_; }

signals:
    // The user asked to name the profiles of the entry's browser.
    void editProfilesRequested(const Entry& entry);

private:
    QWidget* preview();
    QWidget* fields();
    QWidget* colours();
    QWidget* iconModes();
    QWidget* launchesWith();
    QWidget* help();
    QWidget* buttons();
    void editStyle(const std::function<void(EntryStyle&)>& change);
    void openProfile();
    void refresh();

    PageServices services_;
    Entry entry_;
    EntryIconBox* previewIcon_ = nullptr;
    QLabel* previewLabel_ = nullptr;
    QLabel* previewSubtitle_ = nullptr;
    BoxedField* label_ = nullptr;
    BoxedField* badge_ = nullptr;
    BoxedField* dot_ = nullptr;
    std::vector<SwatchButton*> swatches_;
    std::vector<RadioRow*> iconRows_;
    QLabel* launch_ = nullptr;
    QWidget* unnamedHelp_ = nullptr;
    StyledButton* openProfile_ = nullptr;
    StyledButton* editProfiles_ = nullptr;
    StyledButton* moveUp_ = nullptr;
    StyledButton* moveDown_ = nullptr;
    StyledButton* reset_ = nullptr;
    StyledButton* remove_ = nullptr;
    StyledButton* removeAll_ = nullptr;
};

} // namespace fw
