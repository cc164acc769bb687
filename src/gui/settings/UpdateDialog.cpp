/*
 * Shows the result of one update check as a heading, a detail line and a row of buttons. textsFor
 * turns the outcome into words, and the constructor then chooses the buttons: a lone "OK", or
 * "Later" and "Download" with optional release notes when a version is on offer. Everything is
 * decided during construction, so a new result needs a new dialog.
 */
#include "gui/settings/UpdateDialog.h"

#include "gui/controls/ButtonStyles.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace fw {

namespace {

struct Texts {
    QString heading;
    QString detail;
};

// An `available` outcome must come with an offer, which is dereferenced without a check; the other
// outcomes leave it untouched.
Texts textsFor(const UpdateCheck& check, const QString& currentVersion) {
    switch (check.outcome) {
    case UpdateCheck::Outcome::upToDate:
        return {"Forkwright is up to date.", QString("You have the newest version, %1.").arg(currentVersion)};
    case UpdateCheck::Outcome::available:
        return {QString("Forkwright %1 is available.").arg(check.offer->displayVersion),
                QString("You have %1. Download the new version to install it.").arg(currentVersion)};
    case UpdateCheck::Outcome::failed:
        return {"Couldn't check for updates.", check.error};
    case UpdateCheck::Outcome::noFeed:
        return {"Updates come from your package manager.",
                QString("This copy of Forkwright (%1) does not update itself. Install new versions with "
                        "the package manager or software centre it came from.")
                    .arg(currentVersion)};
    }
    // Reached only by a value outside the cases above, which gives two empty texts.
    return {};
}

} // namespace

UpdateDialog::UpdateDialog(const UpdateCheck& check, const QString& currentVersion,
                           std::function<void(const QUrl&)> openUrl, QWidget* parent)
    : QDialog(parent)
    , heading_(new QLabel(this))
    , detail_(new QLabel(this)) {
    setWindowTitle("Software Update");
    // The dialog deletes itself once closed, so it must be created with new, and callers must not
    // use the pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Palette::paper());
    colors.setColor(QPalette::WindowText, Palette::ink());
    setPalette(colors);
    setFont(Fonts::sans(13));

    const Texts texts = textsFor(check, currentVersion);
    heading_->setText(texts.heading);
    heading_->setFont(Fonts::sans(15, QFont::DemiBold));
    detail_->setText(texts.detail);
    // Plain text, so that an error message containing markup characters is shown literally.
    detail_->setTextFormat(Qt::PlainText);
    detail_->setWordWrap(true);
    // Starts from the palette the label inherits from the dialog and changes only the text colour.
    QPalette muted = detail_->palette();
    muted.setColor(QPalette::WindowText, Palette::muted());
    detail_->setPalette(muted);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 20);
    column->setSpacing(8);
    column->addWidget(heading_);
    column->addWidget(detail_);
    column->addSpacing(10);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    column->addLayout(buttons);

    const bool available = check.outcome == UpdateCheck::Outcome::available;
    // The outcome is tested first, because the offer may be read only when a version is available.
    if (available && !check.offer->releaseNotesUrl.isEmpty()) {
        auto* notes = new StyledButton("Release Notes", GhostButtonStyle{30}, this);
        const QUrl url = check.offer->releaseNotesUrl;
        // Captures copies, since `check` is only a reference and may be gone by the time of the
        // click. The dialog stays open, so the user can still download after reading.
        connect(notes, &QAbstractButton::clicked, this, [openUrl, url] { openUrl(url); });
        buttons->addWidget(notes);
    }
    // With an offer this button steps back to the ghost style, leaving "Download" as the primary
    // one. Both styles are converted to ButtonStyle because the two branches need a common type.
    auto* close = new StyledButton(
        available ? "Later" : "OK",
        available ? ButtonStyle(GhostButtonStyle{30}) : ButtonStyle(PrimaryButtonStyle{30}), this);
    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    if (available) {
        auto* download = new StyledButton("Download", PrimaryButtonStyle{30}, this);
        const QUrl url = check.offer->downloadUrl;
        connect(download, &QAbstractButton::clicked, this, [this, openUrl, url] {
            openUrl(url);
            // Unlike the release notes, a download ends the dialog, with the accepted result.
            accept();
        });
        buttons->addWidget(download);
    }
    setMinimumWidth(380);
}

} // namespace fw
