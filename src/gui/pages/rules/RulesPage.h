#pragma once

#include "core/model/AppConfig.h"
#include "core/rules/Router.h"
#include "gui/pages/PageServices.h"

#include <QLabel>
#include <QWidget>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace fw {

class AddRuleForm;
class BoxedField;
class EntryIconView;
class LinkOptionsCard;
class MenuButton;
class RadioRow;
class RuleRow;

// Where rules are written, tried, ordered and switched off: a header, the dark test panel, the
// rule list with its add form, and what a matching rule does. Every change goes to the store.
class RulesPage : public QWidget {
    Q_OBJECT

public:
    // A link to try at first: a code-review page.
    static constexpr const char* sampleTestLink = "https://github.com/forkwright/forkwright/pull/42";
    // Forkwright's own desktop ID, never offered as a source application.
    static constexpr const char* ownID = "app.forkwright.Forkwright";

    RulesPage(const PageServices& services, QWidget* parent = nullptr);

    // The test panel.
    BoxedField* testField() const { return testField_; }
    MenuButton* testAppMenu() const { return testAppMenu_; }
    QLabel* testResult() const { return testResult_; }
    std::optional<RouteMatch> hit() const { return hit_; }
    // The rule list, in order.
    const std::vector<RuleRow*>& rows() const { return rows_; }
    AddRuleForm* addForm() const { return addForm_; }
    RadioRow* openNowRow() const { return openNow_; }
    RadioRow* preselectRow() const { return preselect_; }
    LinkOptionsCard* linkOptions() const { return linkOptions_; }

    std::vector<SourceApp> knownApps() const;
    // "Choose app…": the chosen application, remembered for both menus.
    std::optional<SourceApp> chooseApp();

private:
    QWidget* makeTestPanel();
    QWidget* makeOnMatchCard();
    // Both leave the test result to updateTest(), run once after them.
    void rebuildRows();
    void refreshOnMatch();
    void updateTest();

    PageServices services_;
    std::optional<SourceApp> testApp_;
    std::vector<SourceApp> chosenApps_;
    std::optional<RouteMatch> hit_;

    BoxedField* testField_ = nullptr;
    MenuButton* testAppMenu_ = nullptr;
    EntryIconView* resultIcon_ = nullptr;
    QLabel* testResult_ = nullptr;
    QWidget* resultRow_ = nullptr;
    QVBoxLayout* rowsColumn_ = nullptr;
    std::vector<RuleRow*> rows_;
    AddRuleForm* addForm_ = nullptr;
    RadioRow* openNow_ = nullptr;
    RadioRow* preselect_ = nullptr;
    LinkOptionsCard* linkOptions_ = nullptr;
};

} // namespace fw
