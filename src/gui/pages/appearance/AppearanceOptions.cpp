/*
 * Builds the column of appearance controls and connects them to the configuration in both
 * directions. A user's choice runs through edit() into the store as a change to the setting
 * concerned, while display() copies a configuration into the controls. The two are not joined
 * here: whoever owns this widget calls display() again when the stored configuration changes.
 * Controls and values are matched by position, so the value tables, the title lists and the
 * indices used in display() have to keep the same order.
 */
#include "gui/pages/appearance/AppearanceOptions.h"

#include "gui/controls/Checkbox.h"
#include "gui/controls/CountStepper.h"
#include "gui/controls/RadioRow.h"
#include "gui/controls/SegmentedControl.h"
#include "gui/controls/TextLabel.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"
#include "services/store/ConfigStore.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <vector>

namespace fw {

namespace {

// Entry i of each table is the value of segment i in its control: choosing "Strip", index 1,
// stores PickerLayout::strip. A new value needs its title at the same place in the constructor; a
// segment without a value would make at() throw.
const std::vector<PickerLayout> layouts{PickerLayout::grid, PickerLayout::strip, PickerLayout::list};
const std::vector<IconMode> iconModes{IconMode::app, IconMode::badge};
const std::vector<IconSize> iconSizes{IconSize::small, IconSize::medium, IconSize::large};
const std::vector<PickerTheme> themes{PickerTheme::system, PickerTheme::light, PickerTheme::dark};
// In the order of positionTitles; the constructor and display() both index the radio rows by it.
const std::array<PickerPosition, 3> positionsInOrder{PickerPosition::cursor, PickerPosition::screen,
                                                     PickerPosition::window};

// The limits given to both steppers. They do not limit what display() passes on, which comes from
// the file.
constexpr int rangeLow = 1;
constexpr int rangeHigh = 6;

QLabel* sectionTitle(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    title->setFont(Fonts::sans(13, QFont::Medium));
    return title;
}

// One settings row: the title (and a muted detail under it) on the left, the control at the
// trailing edge, 14 above and below. The control's accessible name is the row's title.
QWidget* row(const QString& title, const QString& detail, QWidget* control, QWidget* parent) {
    auto* widget = new QWidget(parent);
    auto* line = new QHBoxLayout(widget);
    line->setContentsMargins(0, 14, 0, 14);
    line->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(sectionTitle(title, widget));
    if (!detail.isEmpty())
        texts->addWidget(textLabel(detail, Fonts::sans(12), Palette::muted(), false, widget));
    line->addLayout(texts);
    line->addStretch();
    // The controls are created without a parent; from here on the row owns them.
    control->setParent(widget);
    control->setAccessibleName(title);
    line->addWidget(control, 0, Qt::AlignVCenter);
    return widget;
}

// A titled column of controls (the checkboxes, the radio rows), 14 above and below.
QVBoxLayout* group(const QString& title, QWidget* parent, QVBoxLayout* into) {
    auto* widget = new QWidget(parent);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 14, 0, 14);
    column->setSpacing(12);
    column->addWidget(sectionTitle(title, widget));
    // Only the title is in place at this point. The caller fills the returned column, which
    // belongs to the new widget.
    into->addWidget(widget);
    return column;
}

template <typename T> std::int64_t toCount(T value) { return static_cast<std::int64_t>(value); }

// Saturates instead of wrapping: 3,000,000,000 is shown as 2,147,483,647, where a plain cast would
// give a negative number.
int shown(std::int64_t count) {
    // A hand-edited file may hold anything; show it as it is when it fits an int.
    return static_cast<int>(std::clamp<std::int64_t>(count, INT_MIN, INT_MAX));
}

} // namespace

AppearanceOptions::AppearanceOptions(ConfigStore* store, QWidget* parent)
    : QWidget(parent)
    , store_(store) {
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    // With the fixed width of 380, side margins of 20 leave 340 for each row.
    column->setContentsMargins(20, 6, 20, 6);
    column->setSpacing(0);

    layout_ = new SegmentedControl({"Grid", "Strip", "List"});
    column->addWidget(row("Layout", {}, layout_, this));
    // The signal also comes when the segment already selected is clicked, so an edit may store the
    // value that is there already.
    connect(layout_, &SegmentedControl::selectedByUser, this, [this](int index) {
        edit([index](AppConfig& config) {
            config.appearance.layout = layouts.at(static_cast<std::size_t>(index));
        });
    });
    addDivider();

    icons_ = new SegmentedControl({"Browser", "Badge"});
    column->addWidget(row("Icons", {}, icons_, this));
    connect(icons_, &SegmentedControl::selectedByUser, this, [this](int index) {
        edit([index](AppConfig& config) {
            // The icon mode is kept in each entry's style and not in the appearance settings, so
            // this choice replaces the whole list of entries.
            config.entries = settingIconMode(config.entries, iconModes.at(static_cast<std::size_t>(index)));
        });
    });
    addDivider();

    size_ = new SegmentedControl({"Small", "Medium", "Large"});
    column->addWidget(row("Icon size", {}, size_, this));
    connect(size_, &SegmentedControl::selectedByUser, this, [this](int index) {
        edit([index](AppConfig& config) {
            config.appearance.size = iconSizes.at(static_cast<std::size_t>(index));
        });
    });
    addDivider();

    // The 3 is only a starting value; display() at the end of the constructor replaces it.
    columns_ = new CountStepper(3, rangeLow, rangeHigh, "Fewer columns", "More columns");
    column->addWidget(row("Columns", "Grid layout only", columns_, this));
    connect(columns_, &CountStepper::steppedByUser, this, [this](int value) {
        edit([value](AppConfig& config) { config.appearance.columns = toCount(value); });
    });
    addDivider();

    rows_ = new CountStepper(3, rangeLow, rangeHigh, "Fewer rows", "More rows");
    column->addWidget(row("Rows before scrolling", "Extra entries scroll inside the picker", rows_, this));
    connect(rows_, &CountStepper::steppedByUser, this, [this](int value) {
        edit([value](AppConfig& config) { config.appearance.rows = toCount(value); });
    });
    addDivider();

    QVBoxLayout* showGroup = group("Show", this, column);
    const std::array<QString, 4> showTitles{"Labels", "Browser and profile name", "Number shortcuts",
                                            "Link and Copy button"};
    // Pointers to members let one loop connect all four checkboxes. The order follows showTitles
    // and is repeated by hand in display(), where shows_[2] must be showKeys.
    const std::array<bool PickerAppearance::*, 4> showFields{
        &PickerAppearance::showLabels, &PickerAppearance::showSubtitles, &PickerAppearance::showKeys,
        &PickerAppearance::showLink};
    for (std::size_t i = 0; i < shows_.size(); ++i) {
        shows_[i] = new Checkbox(showTitles[i]);
        showGroup->addWidget(shows_[i], 0, Qt::AlignLeft);
        // Copied for each pass, so every lambda keeps its own field after the loop and the local
        // array are gone.
        const auto field = showFields[i];
        connect(shows_[i], &Checkbox::toggledByUser, this, [this, field](bool on) {
            edit([field, on](AppConfig& config) { config.appearance.*field = on; });
        });
    }
    addDivider();

    QVBoxLayout* positionGroup = group("Open the picker", this, column);
    const std::array<QString, 3> positionTitles{"Next to the mouse pointer", "Center of the screen",
                                                "Center of the window I clicked in"};
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        positions_[i] = new RadioRow(positionTitles[i]);
        positionGroup->addWidget(positions_[i], 0, Qt::AlignLeft);
        const PickerPosition position = positionsInOrder[i];
        // The click does not turn the row on. It only writes the position; the rings move when
        // display() is next called with the new configuration.
        connect(positions_[i], &QAbstractButton::clicked, this, [this, position] {
            edit([position](AppConfig& config) { config.appearance.position = position; });
        });
    }
    addDivider();

    theme_ = new SegmentedControl({"System", "Light", "Dark"});
    column->addWidget(row("Theme", {}, theme_, this));
    connect(theme_, &SegmentedControl::selectedByUser, this, [this](int index) {
        edit([index](AppConfig& config) {
            config.appearance.theme = themes.at(static_cast<std::size_t>(index));
        });
    });

    // Has to come last, since display() uses every control created above.
    display(store_ ? store_->config() : AppConfig());
}

void AppearanceOptions::addDivider() {
    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    // A plain QWidget paints its Window colour only with this set; otherwise the line would be
    // invisible.
    divider->setAutoFillBackground(true);
    QPalette colours = divider->palette();
    colours.setColor(QPalette::Window, Palette::rowLine());
    divider->setPalette(colours);
    // The cast relies on the constructor having installed a QVBoxLayout before the first divider
    // is added.
    static_cast<QVBoxLayout*>(layout())->addWidget(divider);
}

void AppearanceOptions::edit(const std::function<void(AppConfig&)>& change) {
    // Without a store the change is dropped.
    if (store_) store_->editConfig(change);
}

void AppearanceOptions::display(const AppConfig& config) {
    const PickerAppearance& look = config.appearance;
    // setSelection emits no selectedByUser, so showing a configuration does not write it back to
    // the store.
    layout_->setSelection(SegmentedControl::indexOf(layouts, look.layout));
    const std::optional<IconMode> mode = uniformIconMode(config.entries);
    // Without a single mode to show, -1 leaves both segments unselected; choosing one then sets
    // the mode through settingIconMode.
    icons_->setSelection(mode ? SegmentedControl::indexOf(iconModes, *mode) : -1);
    size_->setSelection(SegmentedControl::indexOf(iconSizes, look.size));
    columns_->setValue(shown(look.columns));
    rows_->setValue(shown(look.rows));
    shows_[0]->setOn(look.showLabels);
    shows_[1]->setOn(look.showSubtitles);
    shows_[2]->setOn(look.showKeys);
    shows_[3]->setOn(look.showLink);
    // The rows do not know of each other. This loop is what keeps at most one of them on, by
    // setting each from the same position.
    for (std::size_t i = 0; i < positions_.size(); ++i)
        positions_[i]->setOn(look.position == positionsInOrder[i]);
    theme_->setSelection(SegmentedControl::indexOf(themes, look.theme));
}

} // namespace fw
