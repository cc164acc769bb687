/*
 * Shows two link options as checkboxes and keeps them in step with the store. A user's toggle is
 * written to the configuration through editConfig(), and configChanged leads to refresh(), which
 * sets both boxes from the stored values. The card holds no copy of the options, so changes made
 * elsewhere show up here too.
 */
#include "gui/pages/rules/LinkOptionsCard.h"

#include "gui/controls/Checkbox.h"
#include "gui/controls/TextLabel.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"
#include "services/store/ConfigStore.h"

#include <QVBoxLayout>

namespace fw {

namespace {

// The muted line under a checkbox, lined up with the checkbox's label (16 box + 10 spacing).
QLabel* detail(const QString& text, QWidget* parent) {
    QLabel* label = textLabel(text, Fonts::sans(12), Palette::muted(), true, parent);
    label->setContentsMargins(26, 0, 0, 0);
    return label;
}

} // namespace

LinkOptionsCard::LinkOptionsCard(ConfigStore& store, QWidget* parent)
    : QWidget(parent)
    , store_(store) {
    setAccessibleName("Before a link opens");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(4);
    auto* title = new QLabel("Before a link opens", this);
    title->setFont(Fonts::sans(13, QFont::Medium));
    column->addWidget(title);
    column->addSpacing(8);

    // Adds one checkbox with its explanation, bound to a LinkOptions field through a member
    // pointer. The explanation is also the box's accessible description.
    const auto option = [&](const QString& label, const QString& what, bool LinkOptions::*field) {
        auto* box = new Checkbox(label, false, this);
        box->setAccessibleDescription(what);
        column->addWidget(box, 0, Qt::AlignLeft);
        column->addWidget(detail(what, this));
        connect(box, &Checkbox::toggledByUser, this, [this, field](bool on) {
            // Starts from the options in the configuration being edited and changes one field, so
            // the other survives: with openDestination on, ticking the second box turns {true,
            // false} into {true, true}.
            store_.editConfig([field, on](AppConfig& config) {
                LinkOptions options = config.linkOptions();
                options.*field = on;
                config.links = options;
            });
        });
        return box;
    };
    openDestination_ = option("Open the page behind link wrappers",
                              "Safe Links, Google and Slack redirects open the page they lead to. Rules see "
                              "through them either way.",
                              &LinkOptions::openDestination);
    column->addSpacing(8);
    removeTracking_ = option("Remove tracking parameters",
                             "utm_source, fbclid, gclid and similar are taken off the link before it opens.",
                             &LinkOptions::removeTrackingParameters);

    // With `this` as context, the connection ends when the card is destroyed. The boxes are
    // created unticked, so the first refresh() must follow their creation to show the stored
    // values.
    connect(&store_, &ConfigStore::configChanged, this, [this] { refresh(); });
    refresh();
}

void LinkOptionsCard::refresh() {
    const LinkOptions options = store_.config().linkOptions();
    openDestination_->setOn(options.openDestination);
    removeTracking_->setOn(options.removeTrackingParameters);
}

} // namespace fw
