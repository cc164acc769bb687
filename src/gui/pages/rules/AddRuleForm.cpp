/*
 * Builds a rule from user input and adds it to the store. The controls write their values into
 * draft_ and then call refresh(), which derives the menu titles, the error line and the button's
 * enabled state from the draft and the store. Menus are filled on demand from current data.
 * addRule() turns the draft into a rule and keeps everything but the pattern for the next one.
 */
#include "gui/pages/rules/AddRuleForm.h"

#include "core/rules/Router.h"
#include "gui/controls/BoxedField.h"
#include "gui/controls/ButtonStyles.h"
#include "gui/controls/SmallControls.h"
#include "gui/pages/rules/AppMenus.h"
#include "gui/pages/rules/MenuButton.h"
#include "gui/pages/rules/RuleRow.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/HexColor.h"
#include "services/store/ConfigStore.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace fw {

std::vector<Entry> availableTargets(const ConfigStore& store) {
    std::vector<Entry> targets;
    for (Entry& entry : store.listedEntries())
        if (appPathExists(entry)) targets.push_back(std::move(entry));
    return targets;
}

// The fields are created without a parent; adding their row to the column layout brings them under
// this widget.
AddRuleForm::AddRuleForm(ConfigStore& store, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , pattern_(new BoxedField("", "example.com", true, 34))
    , kind_(new MenuButton("Match", false, 34))
    , target_(new MenuButton("Open with", false, 34))
    , app_(new MenuButton("Clicked in", false, 34))
    , add_(new StyledButton("Add rule", PrimaryButtonStyle{34}))
    , error_(new QLabel("That regular expression isn't valid.", this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    pattern_->setMinimumWidth(130);
    kind_->setMinimumWidth(140);
    kind_->setMaximumWidth(180);
    target_->setMinimumWidth(140);
    target_->setMaximumWidth(170);
    app_->setMinimumWidth(125);
    app_->setMaximumWidth(130);
    auto* patternField = new LabeledField("Domain or pattern", pattern_);
    // Clears the alignment of the second item in the labelled field, so that it fills the width
    // its cell gets instead of keeping its preferred size. This relies on that layout holding at
    // least two items.
    patternField->layout()->itemAt(1)->setAlignment({});
    row->addWidget(patternField, 1, Qt::AlignBottom);
    row->addWidget(new LabeledField("Match", kind_), 0, Qt::AlignBottom);
    row->addWidget(new LabeledField("Open with", target_), 0, Qt::AlignBottom);
    row->addWidget(new LabeledField("Clicked in", app_), 0, Qt::AlignBottom);
    row->addWidget(add_, 0, Qt::AlignBottom);
    column->addLayout(row);
    error_->setFont(Fonts::sans(12));
    QPalette colors = error_->palette();
    colors.setColor(QPalette::WindowText, hexColor("#B02A5B"));
    error_->setPalette(colors);
    column->addWidget(error_);

    // textEdited fires for user typing only, not for clear() or setText(), so code that changes
    // the field must update draft_ itself.
    connect(pattern_, &QLineEdit::textEdited, this, [this](const QString& text) {
        draft_.pattern = text.toStdString();
        refresh();
    });
    connect(pattern_, &QLineEdit::returnPressed, this, &AddRuleForm::addRule);
    connect(add_, &QAbstractButton::clicked, this, &AddRuleForm::addRule);
    kind_->fillMenu = [this](QMenu& menu) {
        for (RuleKind kind : {RuleKind::domain, RuleKind::exact, RuleKind::contains, RuleKind::regex}) {
            QAction* item = menu.addAction(kindLabel(kind), [this, kind] {
                draft_.kind = kind;
                refresh();
            });
            item->setCheckable(true);
            item->setChecked(kind == draft_.kind);
        }
    };
    // The check mark follows the shown target, so the default is ticked even before the user has
    // chosen one.
    target_->fillMenu = [this](QMenu& menu) {
        const std::optional<std::string> shown = shownTargetID();
        for (const Entry& entry : availableTargets()) {
            const std::string id = entry.id;
            QAction* item = menu.addAction(entryTitle(entry), [this, id] {
                draft_.targetID = id;
                refresh();
            });
            item->setCheckable(true);
            item->setChecked(shown == id);
        }
    };
    // knownApps and chooseApp are called when the menu is used, so the owner can assign them after
    // construction.
    app_->fillMenu = [this](QMenu& menu) {
        fillAppMenu(
            menu, knownApps(), draft_.sourceApp,
            [this](const std::optional<SourceApp>& app) {
                draft_.sourceApp = app;
                refresh();
            },
            [this] {
                // An empty result, with no application chosen, keeps the earlier choice.
                if (const std::optional<SourceApp> chosen = chooseApp()) draft_.sourceApp = chosen;
                refresh();
            });
    };
    // Gives the menu buttons their first titles and hides the error line, which would otherwise
    // start out visible.
    refresh();
}

std::vector<Entry> AddRuleForm::availableTargets() const { return fw::availableTargets(store_); }

// An explicit choice wins; otherwise the first available target stands in without being stored in
// the draft. With targets A and B and no choice this gives A, and if A goes away it gives B.
std::optional<std::string> AddRuleForm::shownTargetID() const {
    if (draft_.targetID) return draft_.targetID;
    const std::vector<Entry> targets = availableTargets();
    if (targets.empty()) return std::nullopt;
    return targets.front().id;
}

// Return in the pattern field gets here even while the button is disabled, so a draft that yields
// no rule must be turned away here.
void AddRuleForm::addRule() {
    const std::vector<Entry> targets = availableTargets();
    const std::optional<std::string> first =
        targets.empty() ? std::nullopt : std::optional<std::string>(targets.front().id);
    const std::optional<Rule> rule = draft_.rule(Uuid::random(), first);
    if (!rule) return;
    store_.addRule(*rule);
    // Clearing the field doesn't emit textEdited, so the draft's pattern is emptied separately and
    // refresh() is called by hand.
    draft_.pattern.clear();
    pattern_->clear();
    refresh();
}

void AddRuleForm::refresh() {
    const std::vector<Entry> targets = availableTargets();
    kind_->setText(kindLabel(draft_.kind));
    // The title stays empty when there is no target, or when the store no longer has an entry with
    // the shown id.
    QString targetTitle;
    if (const std::optional<std::string> shown = shownTargetID())
        if (const std::optional<Entry> entry = store_.entry(*shown)) targetTitle = entryTitle(*entry);
    target_->setText(targetTitle);
    app_->setText(draft_.sourceApp ? QString::fromStdString(draft_.sourceApp->name) : QString("Any app"));
    add_->setEnabled(draft_.canAdd(!targets.empty()));
    error_->setVisible(draft_.hasInvalidRegex());
    for (MenuButton* menu : {kind_, target_, app_}) menu->update();
}

} // namespace fw
