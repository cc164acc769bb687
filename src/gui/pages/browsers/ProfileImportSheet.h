#pragma once

#include "core/browsers/ProfileImport.h"
#include "gui/pages/PageServices.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPlainTextEdit;

namespace fw {

class StyledButton;

// The modal sheet in which the user brings in the profile names of one browser: from its
// profile list file, from its own information page, or from a command's output. Every source
// fills one box, which is parsed as it changes; Save applies the names through the store.
// Each sheet starts fresh; the page makes a new one every time.
class ProfileImportSheet : public QDialog {
    Q_OBJECT

public:
    ProfileImportSheet(ProfileImportTarget target, const PageServices& services, QWidget* parent = nullptr);

    const ProfileImportTarget& target() const { return target_; }
    QPlainTextEdit* textBox() const { return text_; }
    StyledButton* chooseFileButton() const { return chooseFile_; }
    // None for a browser whose list no command can print.
    StyledButton* copyButton() const { return copy_; }
    QLabel* commandLabel() const { return command_; }
    QLabel* fileMessage() const { return fileMessage_; }
    QLabel* willAddLine() const { return willAdd_; }
    QLabel* skippingLine() const { return skipping_; }
    StyledButton* cancelButton() const { return cancel_; }
    StyledButton* saveButton() const { return save_; }

    // Asks for the browser's profile list file and puts the names it lists into the box.
    void chooseFile();

private:
    QWidget* source(const QString& title, const QString& detail, QWidget* control);
    QWidget* commandSource(const std::string& command);
    QWidget* textBoxColumn();
    void showFileMessage(const QString& message);
    void textChanged();
    void save();

    ProfileImportTarget target_;
    PageServices services_;
    QPlainTextEdit* text_ = nullptr;
    StyledButton* chooseFile_ = nullptr;
    StyledButton* copy_ = nullptr;
    QLabel* command_ = nullptr;
    QLabel* fileMessage_ = nullptr;
    QLabel* willAdd_ = nullptr;
    QLabel* skipping_ = nullptr;
    StyledButton* cancel_ = nullptr;
    StyledButton* save_ = nullptr;
};

} // namespace fw
