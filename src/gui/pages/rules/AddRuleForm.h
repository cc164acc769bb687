#pragma once

#include "core/rules/RuleDraft.h"

#include <QLabel>
#include <QWidget>

#include <functional>

namespace fw {

class BoxedField;
class ConfigStore;
class MenuButton;
class StyledButton;

// The form at the foot of the rule list: pattern, Match, Open with, Clicked in and "Add rule".
// Return in the pattern field adds too. After adding, only the pattern is cleared.
class AddRuleForm : public QWidget {
    Q_OBJECT

public:
    AddRuleForm(ConfigStore& store, QWidget* parent = nullptr);

    // The applications the "Clicked in" menu offers, and how "Choose app…" picks another.
    std::function<std::vector<SourceApp>()> knownApps = [] { return std::vector<SourceApp>(); };
    std::function<std::optional<SourceApp>()> chooseApp = [] { return std::nullopt; };

    const RuleDraft& draft() const { return draft_; }
    BoxedField* patternField() const { return pattern_; }
    MenuButton* kindMenu() const { return kind_; }
    MenuButton* targetMenu() const { return target_; }
    MenuButton* appMenu() const { return app_; }
    StyledButton* addButton() const { return add_; }
    QLabel* errorLine() const { return error_; }

    void addRule();
    // Re-reads the targets and the state of the button after a configuration change.
    void refresh();

private:
    std::vector<Entry> availableTargets() const;
    std::optional<std::string> shownTargetID() const;

    ConfigStore& store_;
    RuleDraft draft_;
    BoxedField* pattern_;
    MenuButton* kind_;
    MenuButton* target_;
    MenuButton* app_;
    StyledButton* add_;
    QLabel* error_;
};

// Listed entries whose application file exists, in order.
std::vector<Entry> availableTargets(const ConfigStore& store);

} // namespace fw
