/*
 * Builds a window-modal sheet that collects the profile names of one browser. The text box is the
 * single source: a chosen file is turned into lines that replace its text, while typed or pasted
 * text goes in directly. Each change parses the box again, updates the lines about what is added
 * and skipped, and decides whether Save is enabled. Saving parses the box once more, hands the
 * result to the store and closes the sheet.
 */
#include "gui/pages/browsers/ProfileImportSheet.h"

#include "core/browsers/ImportSheetText.h"
#include "gui/controls/ButtonStyles.h"
#include "gui/pages/browsers/PagePieces.h"
#include "gui/pages/browsers/RoundedBox.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"
#include "services/store/ConfigStore.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace fw {

namespace {

namespace Text = ImportSheetText;

// Built on first use and kept from then on, so the returned reference stays valid.
const QColor& errorColor() {
    static const QColor color("#B02A5B");
    return color;
}

} // namespace

ProfileImportSheet::ProfileImportSheet(ProfileImportTarget target, const PageServices& services,
                                       QWidget* parent)
    : QDialog(parent)
    , target_(std::move(target))
    , services_(services) {
    // Read from target_, because the `target` parameter has already been moved from.
    const BrowserCatalog::Known& browser = target_.browser;
    setWindowTitle(qs(Text::title(browser)));
    setAccessibleName(qs(Text::title(browser)));
    setWindowModality(Qt::WindowModal);
    setFixedWidth(600);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Palette::paper());
    palette.setColor(QPalette::WindowText, Palette::ink());
    setPalette(palette);
    setFont(Fonts::sans(13));

    auto* layout = column(this, 16);
    layout->setContentsMargins(24, 24, 24, 24);
    // Ties the sheet's size to its layout's size hint, so it grows and shrinks as the message and
    // result lines come and go.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* header = new QWidget(this);
    auto* headerColumn = column(header, 6);
    headerColumn->addWidget(
        textLabel(qs(Text::title(browser)), Fonts::sans(20, QFont::DemiBold), Palette::ink()));
    headerColumn->addWidget(
        textLabel("Use whichever of these is easiest. Each one fills in the box below, and "
                  "only profile names are saved.",
                  Fonts::sans(13), Palette::muted(), true));
    layout->addWidget(header);

    chooseFile_ = new StyledButton("Choose file\u2026", GhostButtonStyle{32}, this);
    connect(chooseFile_, &QAbstractButton::clicked, this, &ProfileImportSheet::chooseFile);
    layout->addWidget(source("Choose the file (easiest)", qs(Text::fileDetail(browser)), chooseFile_));

    fileMessage_ = textLabel({}, Fonts::sans(12), errorColor(), true);
    fileMessage_->hide();
    layout->addWidget(fileMessage_);

    layout->addWidget(source(qs(Text::manualTitle(browser)), qs(Text::manualDetail(browser)), nullptr));

    // Not every target has a command. Without one the section is left out, and copy_ and command_
    // get no widget here.
    if (const auto command = ProfileImport::command(browser, target_.app.bundleID))
        layout->addWidget(commandSource(*command));

    layout->addWidget(textBoxColumn());

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    cancel_ = new StyledButton("Cancel", GhostButtonStyle{34}, this);
    save_ = new StyledButton("Save", PrimaryButtonStyle{34}, this);
    connect(cancel_, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(save_, &QAbstractButton::clicked, this, &ProfileImportSheet::save);
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);
    layout->addLayout(buttons);

    // Has to come last, as it uses the widgets made in textBoxColumn() as well as save_. This
    // first call matches the result lines and Save to the still empty box.
    textChanged();
}

// Lays out one way of getting the names: title over detail, with `control` at the right. A null
// `control` leaves the words alone in the line. A control made under another parent moves to the
// line when it joins the layout.
QWidget* ProfileImportSheet::source(const QString& title, const QString& detail, QWidget* control) {
    auto* line = new QWidget(this);
    auto* rowLayout = row(line, 16);
    auto* words = new QWidget(line);
    auto* wordsColumn = column(words, 2);
    wordsColumn->addWidget(textLabel(title, Fonts::sans(13, QFont::Medium), Palette::ink()));
    wordsColumn->addWidget(textLabel(detail, Fonts::sans(12), Palette::muted(), true));
    rowLayout->addWidget(words, 1, Qt::AlignTop);
    if (control) rowLayout->addWidget(control, 0, Qt::AlignTop);
    return line;
}

QWidget* ProfileImportSheet::commandSource(const std::string& command) {
    auto* box = new QWidget(this);
    auto* boxColumn = column(box, 8);
    copy_ = new StyledButton("Copy command", GhostButtonStyle{32}, box);
    // `command` is captured by value: the parameter refers to a constructor local that is gone by
    // the time of a click.
    connect(copy_, &QAbstractButton::clicked, this, [this, command] {
        services_.copyText(command);
        copy_->setText("Copied");
        copy_->setAccessibleName("Copied");
    });
    boxColumn->addWidget(source("Run a command", Text::commandDetail, copy_));

    // The command is one long line: it scrolls sideways rather than wrapping.
    auto* code = new RoundedBox(Palette::code(), std::nullopt, 8, box);
    auto* codeLayout = column(code, 0);
    auto* scroller = new QScrollArea(code);
    scroller->setFrameShape(QFrame::NoFrame);
    // Shown even for a command that fits, so the fixed height below, which counts the bar in, is
    // right in both cases.
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    scroller->viewport()->setAutoFillBackground(false);
    scroller->setStyleSheet("QScrollArea { background: transparent; }");
    command_ = textLabel(qs(command), Fonts::mono(11), Palette::muted());
    command_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    command_->setContentsMargins(10, 8, 10, 8);
    command_->setAutoFillBackground(false);
    command_->setAccessibleName("Command");
    scroller->setWidget(command_);
    // The size hint is taken once, so the label needs its text, font and margins before this. A
    // label 30 high with a bar of 14 gives 44.
    scroller->setFixedHeight(command_->sizeHint().height() +
                             scroller->horizontalScrollBar()->sizeHint().height());
    codeLayout->addWidget(scroller);
    boxColumn->addWidget(code);
    return box;
}

QWidget* ProfileImportSheet::textBoxColumn() {
    const BrowserCatalog::Known& browser = target_.browser;
    auto* box = new QWidget(this);
    auto* boxColumn = column(box, 6);
    boxColumn->addWidget(
        textLabel(qs(Text::boxLabel(browser)), Fonts::sans(13, QFont::Medium), Palette::ink()));

    auto* frame = new RoundedBox(Qt::white, Palette::control(), 8, box);
    auto* frameLayout = column(frame, 0);
    frameLayout->setContentsMargins(6, 6, 6, 6);
    text_ = new QPlainTextEdit(frame);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setFont(Fonts::mono(12));
    // Tab moves on to the next control and types no tab character, so the buttons stay within
    // reach of the keyboard.
    text_->setTabChangesFocus(true);
    text_->setPlaceholderText(qs(Text::placeholder(browser)));
    text_->setAccessibleName("Profiles");
    QPalette palette = text_->palette();
    // A see-through base and viewport let the white rounded frame show, where an opaque one would
    // paint square corners over it.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Palette::ink());
    palette.setColor(QPalette::PlaceholderText, Palette::faint());
    text_->setPalette(palette);
    text_->viewport()->setAutoFillBackground(false);
    frameLayout->addWidget(text_);
    frame->setFixedHeight(96);
    boxColumn->addWidget(frame);
    // Connected before the two result labels and save_ exist, all of which the slot uses. The text
    // must therefore not be set until the constructor has made them.
    connect(text_, &QPlainTextEdit::textChanged, this, &ProfileImportSheet::textChanged);

    willAdd_ = textLabel({}, Fonts::sans(12), Palette::good(), true);
    skipping_ = textLabel({}, Fonts::sans(12), errorColor(), true);
    boxColumn->addWidget(willAdd_);
    boxColumn->addWidget(skipping_);
    return box;
}

// An empty message hides the line, so it takes up no room in the sheet.
void ProfileImportSheet::showFileMessage(const QString& message) {
    fileMessage_->setText(message);
    fileMessage_->setVisible(!message.isEmpty());
}

// Fills the text box from a file the user picks. The box changes only at the very end: cancelling,
// a failed read or a file without profiles leaves what was typed untouched.
void ProfileImportSheet::chooseFile() {
    const BrowserCatalog::Known& browser = target_.browser;
    // Cleared before the chooser opens, so that cancelling does not leave the error of an earlier
    // try standing.
    showFileMessage({});
    // The chooser starts in the browser's profile folder, or in the home folder if none is known.
    const std::string folder = services_.profileFolder(target_.app).value_or(QDir::homePath().toStdString());
    const std::optional<std::string> chosen = services_.chooseFile(folder, Text::chooserMessage(browser));
    if (!chosen) return;

    QFile file(qs(*chosen));
    if (!file.open(QIODevice::ReadOnly)) {
        showFileMessage(Text::unreadableFileMessage);
        return;
    }
    // Profile lists are small; a huge file or a device that never ends is not one.
    constexpr qint64 largestList = 64 << 20;
    // One byte beyond the limit tells a file of exactly 67,108,864 bytes, which is accepted, from
    // a longer one, without asking for the file's size.
    const QByteArray bytes = file.read(largestList + 1);
    // A read can fail after delivering some bytes; checking the error keeps part of a list from
    // passing as the whole.
    if (file.error() != QFileDevice::NoError) {
        showFileMessage(Text::unreadableFileMessage);
        return;
    }
    // An oversized file yields an empty string and so ends in the same message as one without
    // profiles. The view points into `bytes`, which outlives the call.
    const std::string lines =
        bytes.size() > largestList
            ? std::string()
            : ProfileImport::lines(
                  std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), browser);
    if (lines.empty()) {
        showFileMessage(qs(Text::noProfilesMessage(browser)));
        return;
    }
    // Replaces all the text in the box and emits its textChanged signal, which brings the result
    // lines and Save up to date.
    text_->setPlainText(qs(lines));
}

// Parses with the same text and family as save(), so the lines shown describe what saving would
// pass on. A missing result hides its label.
void ProfileImportSheet::textChanged() {
    const ProfileImport::Parsed parsed =
        ProfileImport::parse(text_->toPlainText().toStdString(), target_.browser.family);
    const ImportSheetText::Result result = ImportSheetText::result(parsed);
    willAdd_->setText(qs(result.willAdd.value_or("")));
    willAdd_->setVisible(result.willAdd.has_value());
    skipping_->setText(qs(result.skipping.value_or("")));
    skipping_->setVisible(result.skipping.has_value());
    // Only the absence of names disables Save; skipped lines next to at least one name do not.
    save_->setEnabled(!parsed.names().empty());
}

void ProfileImportSheet::save() {
    const ProfileImport::Parsed parsed =
        ProfileImport::parse(text_->toPlainText().toStdString(), target_.browser.family);
    // Guards the store against an empty import, whatever state the button is in.
    if (parsed.names().empty()) return;
    // With a null store nothing is written, and the sheet still closes as accepted.
    if (services_.store) services_.store->importProfiles(parsed, target_.app);
    accept();
}

} // namespace fw
