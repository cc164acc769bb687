/*
 * Shows one entry's look and launch command and turns edits into store changes. The constructor
 * builds the sections, whose builders fill the member pointers, and then calls refresh, which
 * writes the entry's values into them. An edit goes through editStyle to the store, and the entry
 * comes back through configChanged into the panel's own copy before refresh redraws it. The page
 * can also switch the panel to another entry with setEntry.
 */
#include "gui/pages/browsers/CustomizePanel.h"

#include "core/browsers/BrowserCatalog.h"
#include "core/browsers/EntryListState.h"
#include "core/browsers/ProfileImport.h"
#include "gui/controls/BoxedField.h"
#include "gui/controls/ButtonStyles.h"
#include "gui/controls/ControlPaint.h"
#include "gui/controls/RadioRow.h"
#include "gui/controls/SmallControls.h"
#include "gui/pages/browsers/EntryIconBox.h"
#include "gui/pages/browsers/PagePieces.h"
#include "gui/pages/browsers/RoundedBox.h"
#include "gui/pages/browsers/SwatchButton.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"
#include "services/store/ConfigStore.h"

#include <QPainter>

namespace fw {

namespace {

// Stands in the displayed launch command where a real link would go.
constexpr const char* launchPlaceholder = "<url>";

struct IconChoice {
    IconMode mode;
    const char* label;
};
// The order matters: iconModes adds one radio row per choice in this order, and refresh pairs row
// and choice by index.
constexpr IconChoice iconChoices[] = {
    {IconMode::badge, "Badge with text and color"},
    {IconMode::app, "Browser app icon with profile dot"},
    {IconMode::image, "Custom image\u2026"},
};

// The swatches in a row, with the ink ring around the selected one drawn in the row's margin so
// that selecting a colour moves nothing.
class SwatchRow : public QWidget {
public:
    static constexpr int ringGap = 3;
    static constexpr int ringWidth = 2;
    // The ring reaches 5 beyond a swatch, a gap of 3 and a stroke of 2. The layout's margins
    // reserve the same 5, so the ring of a swatch at the row's edge is not cut off.
    static constexpr int margin = ringGap + ringWidth;

    explicit SwatchRow(QWidget* parent)
        : QWidget(parent) {
        auto* layout = row(this, 8);
        layout->setContentsMargins(margin, margin, margin, margin);
    }

    // The cast relies on the constructor having installed a horizontal layout. Call finish once
    // after the last add: its stretch takes up the spare width and keeps the swatches together on
    // the left.
    void add(SwatchButton* swatch) { static_cast<QHBoxLayout*>(layout())->addWidget(swatch); }
    void finish() { static_cast<QHBoxLayout*>(layout())->addStretch(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const SwatchButton* swatch : findChildren<SwatchButton*>()) {
            if (!swatch->isSelected()) continue;
            // A swatch at x = 5 and 30 wide gets a ring from 0 to 40. The row has to draw it
            // because a swatch cannot paint outside its own rectangle.
            const QRectF ring = QRectF(swatch->geometry()).adjusted(-margin, -margin, margin, margin);
            strokeRoundedInside(painter, ring, 10, Palette::ink(), ringWidth);
        }
    }
};

// Gathers what the large preview icon needs at its fixed sizes. The custom image and the
// application icon may both be empty, as they are when the preview is first built.
EntryIcon previewIconOf(const Entry& entry, const QImage& image, const QIcon& appIcon) {
    EntryIcon icon;
    icon.entry = entry;
    icon.size = 60;
    icon.corner = 16;
    icon.fontSize = 20;
    icon.dotSize = 20;
    icon.dotFill = Palette::hudLight();
    icon.dotBorder = Palette::hudDark();
    icon.customImage = image;
    icon.appIcon = appIcon;
    return icon;
}

} // namespace

// The builders must all run before the closing refresh, which uses the widgets they create without
// checking for null. The entry is a copy, so it remains usable after the store's own list changes.
CustomizePanel::CustomizePanel(const PageServices& services, Entry entry, QWidget* parent)
    : QWidget(parent)
    , services_(services)
    , entry_(std::move(entry)) {
    setAccessibleName("Customize entry");
    auto* layout = column(this, 16);
    layout->addWidget(preview());
    layout->addWidget(fields());
    layout->addWidget(colours());
    layout->addWidget(iconModes());
    layout->addWidget(launchesWith());
    layout->addWidget(help());
    editProfiles_ = new StyledButton({}, GhostButtonStyle{32}, this);
    connect(editProfiles_, &QAbstractButton::clicked, this, [this] { emit editProfilesRequested(entry_); });
    layout->addWidget(editProfiles_, 0, Qt::AlignLeft);
    layout->addWidget(buttons());

    // The entry follows the store, so the panel stays current however its entry changes.
    if (services_.store) {
        // When the store no longer knows the id, the last copy stays in place, so the panel has
        // something to show until its owner replaces or drops it.
        connect(services_.store, &ConfigStore::configChanged, this, [this] {
            // Also when the entry itself is unchanged: its browser's other entries may have gone.
            if (const std::optional<Entry> current = services_.store->entry(entry_.id)) entry_ = *current;
            refresh();
        });
    }
    refresh();
}

QWidget* CustomizePanel::preview() {
    auto* box = new RoundedBox(Palette::hudDark(), std::nullopt, 12, this);
    auto* layout = column(box, 6);
    layout->setContentsMargins(18, 18, 18, 18);
    // Built with empty images; the refresh at the end of the constructor supplies the real ones.
    previewIcon_ = new EntryIconBox(previewIconOf(entry_, {}, {}), box);
    layout->addWidget(previewIcon_, 0, Qt::AlignHCenter);
    layout->addSpacing(4);
    previewLabel_ = textLabel({}, Fonts::sans(13, QFont::DemiBold), Palette::hudLight());
    previewSubtitle_ = textLabel({}, Fonts::sans(11), withAlphaF(Qt::white, 0.6));
    for (QLabel* label : {previewLabel_, previewSubtitle_}) {
        label->setAlignment(Qt::AlignHCenter);
        layout->addWidget(label);
    }
    return box;
}

QWidget* CustomizePanel::fields() {
    auto* box = new QWidget(this);
    auto* layout = column(box, 16);
    label_ = new BoxedField({}, {}, false, 34, false, box);
    label_->setAccessibleName("Label");
    // textEdited fires for the user's typing and not for setText, so refresh can write into the
    // fields without starting another edit.
    connect(label_, &QLineEdit::textEdited, this,
            [this](const QString& text) { editStyle([&](EntryStyle& s) { s.label = text.toStdString(); }); });
    layout->addWidget(new LabeledField("Label", label_, box));

    auto* pair = new QWidget(box);
    auto* pairLayout = row(pair, 12);
    badge_ = new BoxedField({}, {}, false, 34, false, pair);
    badge_->setAccessibleName("Badge text");
    connect(badge_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The typed text is reduced by badgeText before it is stored, so the kept value may be
        // shorter than what was typed. The refresh in editStyle then puts the kept value back into
        // the field. The profile dot below works the same way with dotText.
        editStyle([&](EntryStyle& s) { s.mono = EntryListState::badgeText(text.toStdString()); });
    });
    dot_ = new BoxedField({}, {}, false, 34, false, pair);
    dot_->setAccessibleName("Profile dot");
    connect(dot_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editStyle([&](EntryStyle& s) { s.avatar = EntryListState::dotText(text.toStdString()); });
    });
    pairLayout->addWidget(new LabeledField("Badge text", badge_, pair), 1, Qt::AlignTop);
    pairLayout->addWidget(new LabeledField("Profile dot", dot_, pair), 1, Qt::AlignTop);
    layout->addWidget(pair);
    return box;
}

QWidget* CustomizePanel::colours() {
    auto* box = new QWidget(this);
    auto* layout = column(box, 8);
    layout->addWidget(textLabel("Badge color", Fonts::sans(13, QFont::Medium), Palette::ink()));
    auto* swatchRow = new SwatchRow(box);
    swatchRow->setAccessibleName("Badge color");
    for (const BrowserCatalog::Swatch& swatch : BrowserCatalog::palette()) {
        auto* button = new SwatchButton(swatch, swatchRow);
        // The colour is captured by value, since the handler runs long after the loop variable is
        // gone.
        connect(button, &QAbstractButton::clicked, this,
                [this, hex = swatch.hex] { editStyle([&](EntryStyle& s) { s.colorHex = hex; }); });
        swatchRow->add(button);
        swatches_.push_back(button);
    }
    swatchRow->finish();
    layout->addWidget(swatchRow);
    return box;
}

QWidget* CustomizePanel::iconModes() {
    auto* box = new QWidget(this);
    auto* layout = column(box, 8);
    layout->addWidget(textLabel("Icon", Fonts::sans(13, QFont::Medium), Palette::ink()));
    for (const IconChoice& choice : iconChoices) {
        auto* radio = new RadioRow(choice.label, false, box);
        connect(radio, &QAbstractButton::clicked, this, [this, mode = choice.mode] {
            if (!services_.store) return;
            // An image has to be chosen each time; the store sets the mode once it has one.
            if (mode == IconMode::image)
                services_.store->chooseCustomImage(entry_.id);
            else
                editStyle([&](EntryStyle& s) { s.iconMode = mode; });
        });
        layout->addWidget(radio, 0, Qt::AlignLeft);
        iconRows_.push_back(radio);
    }
    return box;
}

QWidget* CustomizePanel::launchesWith() {
    auto* box = new QWidget(this);
    auto* layout = column(box, 6);
    layout->addWidget(textLabel("Launches with", Fonts::sans(13, QFont::Medium), Palette::ink()));
    auto* code = new RoundedBox(Palette::code(), std::nullopt, 8, box);
    auto* codeLayout = column(code, 0);
    codeLayout->setContentsMargins(10, 8, 10, 8);
    launch_ = textLabel({}, Fonts::mono(11), Palette::muted(), true, code);
    // Lets the command be selected and copied with the mouse or the keyboard.
    launch_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    launch_->setAccessibleName("Launches with");
    codeLayout->addWidget(launch_);
    layout->addWidget(code);
    return box;
}

// The whole section is kept in a member because refresh shows it just for entries that
// isUnnamedProfile accepts and hides it otherwise.
QWidget* CustomizePanel::help() {
    unnamedHelp_ = new QWidget(this);
    auto* layout = column(unnamedHelp_, 6);
    layout->addWidget(textLabel("Whose profile is this?", Fonts::sans(13, QFont::Medium), Palette::ink()));
    layout->addWidget(textLabel("Open it to see the account, then type a name under Label.", Fonts::sans(12),
                                Palette::muted(), true));
    openProfile_ = new StyledButton("Open this profile", GhostButtonStyle{32}, unnamedHelp_);
    connect(openProfile_, &QAbstractButton::clicked, this, &CustomizePanel::openProfile);
    layout->addWidget(openProfile_, 0, Qt::AlignLeft);
    return unnamedHelp_;
}

QWidget* CustomizePanel::buttons() {
    auto* box = new QWidget(this);
    auto* layout = column(box, 16);
    auto* first = new QWidget(box);
    auto* firstRow = row(first, 8);
    moveUp_ = new StyledButton("Move up", GhostButtonStyle{32}, first);
    moveDown_ = new StyledButton("Move down", GhostButtonStyle{32}, first);
    reset_ = new StyledButton("Reset", GhostButtonStyle{32}, first);
    firstRow->addWidget(moveUp_);
    firstRow->addWidget(moveDown_);
    firstRow->addStretch();
    firstRow->addWidget(reset_);

    auto* second = new QWidget(box);
    auto* secondRow = row(second, 8);
    remove_ = new StyledButton("Remove", GhostButtonStyle{32}, second);
    removeAll_ = new StyledButton({}, GhostButtonStyle{32}, second);
    secondRow->addWidget(remove_);
    secondRow->addWidget(removeAll_);
    secondRow->addStretch();
    layout->addWidget(first);
    layout->addWidget(second);

    // Capture the id at the click: a change may replace the entry before the store answers.
    connect(moveUp_, &QAbstractButton::clicked, this, [this] {
        if (services_.store) services_.store->moveEntry(entry_.id, -1);
    });
    connect(moveDown_, &QAbstractButton::clicked, this, [this] {
        if (services_.store) services_.store->moveEntry(entry_.id, 1);
    });
    connect(reset_, &QAbstractButton::clicked, this, [this] {
        // Replaces the whole style at once, so label, badge, dot, colour and icon mode go back
        // together. The entry's place in the list and its visibility lie outside the style and are
        // left alone.
        if (services_.store)
            services_.store->updateEntry(entry_.id, [](Entry& e) { e.style = e.defaultStyle; });
    });
    connect(remove_, &QAbstractButton::clicked, this, [this] {
        if (services_.store) services_.store->removeEntries({entry_.id});
    });
    connect(removeAll_, &QAbstractButton::clicked, this, [this] {
        if (!services_.store) return;
        // The ids are gathered first and removed in one call, so the list is not changed while it
        // is being walked. They come from the listed entries, so ones removed earlier are not
        // included.
        std::set<std::string> ids;
        for (const Entry& e : EntryListState::browserRows(services_.store->listedEntries(), entry_))
            ids.insert(e.id);
        services_.store->removeEntries(ids);
    });
    return box;
}

// The single path for style edits from the fields, swatches and plain icon modes. The change is
// applied to the store's entry, not to the panel's copy. It is borrowed by reference, along with
// whatever its own lambda refers to, so it is valid just for the duration of the call.
void CustomizePanel::editStyle(const std::function<void(EntryStyle&)>& change) {
    if (!services_.store) return;
    services_.store->updateEntry(entry_.id, [&](Entry& e) { change(e.style); });
    // A cut text may store what was stored already; the field still shows what was kept.
    refresh();
}

void CustomizePanel::openProfile() {
    const BrowserCatalog::Known* row = BrowserCatalog::known(entry_.bundleID);
    // An entry whose bundle id is not in the catalogue has no page to open, so the click does
    // nothing.
    if (!row) return;
    services_.openInEntry(entry_, ProfileImport::manualSource(*row));
}

void CustomizePanel::setEntry(Entry entry) {
    // An equal entry needs no work: the page hands over the current entry at every refresh, often
    // unchanged.
    if (entry == entry_) return;
    entry_ = std::move(entry);
    refresh();
}

// Writes everything that depends on the entry into the widgets and changes nothing in the store,
// so it can run as often as needed. It also works without a store, with an empty custom image and
// a sibling count of 1.
void CustomizePanel::refresh() {
    const EntryStyle& style = entry_.style;
    const QImage image = services_.store ? services_.store->image(style) : QImage();
    previewIcon_->setIcon(previewIconOf(entry_, image, services_.applicationIcon(entry_.appPath)));
    previewLabel_->setText(qs(style.label));
    previewSubtitle_->setText(qs(entry_.fullName()));

    // Only text that differs is replaced, so typing keeps its cursor.
    const auto show = [](BoxedField* field, const std::string& text) {
        if (field->text() != qs(text)) field->setText(qs(text));
    };
    show(label_, style.label);
    show(badge_, style.mono);
    show(dot_, style.avatar);

    // Swatches are matched by their colour text, so a stored colour that is not in the palette
    // leaves none selected.
    for (SwatchButton* swatch : swatches_) swatch->setSelected(swatch->swatch().hex == style.colorHex);
    // The ring belongs to the row, not to the swatch, so the row itself must be repainted when the
    // selection moves.
    if (!swatches_.empty()) swatches_.front()->parentWidget()->update();
    for (std::size_t i = 0; i < iconRows_.size(); ++i)
        iconRows_[i]->setOn(iconChoices[i].mode == style.iconMode);

    launch_->setText(qs(services_.launchDisplay(entry_, launchPlaceholder)));
    unnamedHelp_->setVisible(EntryListState::isUnnamedProfile(entry_));

    // The same test decides visibility here and guards the page's handler, so the button is
    // offered when there is an import target to open.
    const bool importable = ProfileImportTarget::forEntry(entry_).has_value();
    editProfiles_->setVisible(importable);
    if (importable) {
        editProfiles_->setText(qs("Edit " + entry_.browserName + " profiles\u2026"));
        editProfiles_->setAccessibleName(editProfiles_->text());
    }

    const std::size_t siblings =
        services_.store ? EntryListState::browserRows(services_.store->listedEntries(), entry_).size() : 1;
    // Removing all makes sense from two rows up: with three listed rows of this browser the button
    // shows, with one it is hidden, because Remove already does the job.
    removeAll_->setVisible(siblings >= 2);
    removeAll_->setText(qs("Remove all " + entry_.browserName));
    removeAll_->setAccessibleName(removeAll_->text());
}

} // namespace fw
