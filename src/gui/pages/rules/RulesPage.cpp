/*
 * Assembles the rules page and keeps it in step with the store. Controls write to the store and
 * its configChanged signal leads back here, where the rows are rebuilt, the form and radio rows
 * refreshed and the link test run again. The test asks Router for the first match, marks the row
 * at that index and words the result, so rows_ must have the same order as the rules in the
 * config. Applications picked by hand are remembered in the page and offered in both the test menu
 * and the add form.
 */
#include "gui/pages/rules/RulesPage.h"

#include "core/rules/RuleDraft.h"
#include "gui/controls/BoxedField.h"
#include "gui/controls/ControlPaint.h"
#include "gui/controls/PageHeader.h"
#include "gui/controls/RadioRow.h"
#include "gui/controls/SmallControls.h"
#include "gui/controls/TextLabel.h"
#include "gui/pages/rules/AddRuleForm.h"
#include "gui/pages/rules/AppMenus.h"
#include "gui/pages/rules/LinkOptionsCard.h"
#include "gui/pages/rules/MenuButton.h"
#include "gui/pages/rules/RowParts.h"
#include "gui/pages/rules/RuleRow.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"
#include "services/store/ConfigStore.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <map>

namespace fw {

namespace {

// The dark rounded panel the test inputs sit on.
class DarkPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        fillRounded(painter, rect(), 14, Palette::hudDark());
    }
};

QLabel* panelLabel(const QString& text, QWidget* parent) {
    return textLabel(text, Fonts::sans(12), withAlphaF(Qt::white, 0.7), false, parent);
}

QString header() {
    // The modifier that skips the rules is Alt on this desktop, set like a key cap in mono.
    const QString key = QString("<span style=\"font-family: '%1'; font-size: 12px; color: %2\">Alt</span>")
                            .arg(Fonts::monoFamily(), Palette::ink().name());
    return "Checked from top to bottom. The first rule that matches decides the browser. Hold " + key +
           " while clicking a link to skip rules and show the picker.";
}

} // namespace

RulesPage::RulesPage(const PageServices& services, QWidget* parent)
    : QWidget(parent)
    , services_(services) {
    setAccessibleName("Rules");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    column->addWidget(new PageHeader("Rules", header()));
    // Without a store the page is a header and nothing else: the other widget pointers stay null
    // and no signal is connected. updateTest() checks for this case, but refreshOnMatch() and
    // rebuildRows() need a store.
    if (!services_.store) {
        column->addStretch();
        return;
    }
    column->addWidget(makeTestPanel());

    auto* list = new QWidget;
    list->setAccessibleName("Rule list");
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    // The rows have a holder of their own, so rebuildRows() can append to its layout without
    // having to keep the add form below them.
    auto* rowsHolder = new QWidget(list);
    rowsColumn_ = new QVBoxLayout(rowsHolder);
    rowsColumn_->setContentsMargins(0, 0, 0, 0);
    rowsColumn_->setSpacing(0);
    listColumn->addWidget(rowsHolder);
    addForm_ = new AddRuleForm(*services_.store, list);
    // The Window colour set below is painted only when the widget fills its own background.
    addForm_->setAutoFillBackground(true);
    QPalette footer = addForm_->palette();
    footer.setColor(QPalette::Window, Palette::footer());
    addForm_->setPalette(footer);
    // The form borrows the page's lists, so an application chosen in the form also turns up in the
    // test menu, and the other way round.
    addForm_->knownApps = [this] { return knownApps(); };
    addForm_->chooseApp = [this] { return chooseApp(); };
    listColumn->addWidget(addForm_);
    column->addWidget(card(list, 0));
    column->addWidget(makeOnMatchCard());
    linkOptions_ = new LinkOptionsCard(*services_.store);
    column->addWidget(card(linkOptions_, 0));
    column->addStretch();

    // Rows come before the test because new rows start without a hit, and updateTest() is what
    // marks the right one.
    connect(services_.store, &ConfigStore::configChanged, this, [this] {
        rebuildRows();
        addForm_->refresh();
        refreshOnMatch();
        updateTest();
    });
    // The radio rows were already set by makeOnMatchCard(), so only the rows and the test need
    // their first run.
    rebuildRows();
    updateTest();
}

QWidget* RulesPage::makeTestPanel() {
    auto* panel = new DarkPanel;
    panel->setAccessibleName("Test a link");
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* inputs = new QHBoxLayout;
    inputs->setSpacing(10);

    auto* linkColumn = new QVBoxLayout;
    linkColumn->setSpacing(6);
    testField_ = new BoxedField(sampleTestLink, "", true, 36, true);
    testField_->setAccessibleName("Try a link");
    linkColumn->addWidget(panelLabel("Try a link", panel));
    linkColumn->addWidget(testField_);
    inputs->addLayout(linkColumn, 1);

    auto* appColumn = new QVBoxLayout;
    appColumn->setSpacing(6);
    testAppMenu_ = new MenuButton("Clicked in", true, 36);
    testAppMenu_->setFixedWidth(170);
    testAppMenu_->setText("Any app");
    testAppMenu_->fillMenu = [this](QMenu& menu) {
        // Shared by the menu's entries and its chooser. No value means any app; the label and the
        // test result follow at once.
        const auto choose = [this](const std::optional<SourceApp>& app) {
            testApp_ = app;
            testAppMenu_->setText(app ? QString::fromStdString(app->name) : QString("Any app"));
            updateTest();
        };
        // A cancelled chooser gives no value, which choose() would take as "Any app", so it is
        // called only with a real choice and the earlier one stays.
        fillAppMenu(menu, knownApps(), testApp_, choose, [this, choose] {
            if (const std::optional<SourceApp> chosen = chooseApp()) choose(chosen);
        });
    };
    appColumn->addWidget(panelLabel("Clicked in", panel));
    appColumn->addWidget(testAppMenu_);
    inputs->addLayout(appColumn);
    inputs->setAlignment(Qt::AlignBottom);
    column->addLayout(inputs);

    resultRow_ = new QWidget(panel);
    // Leaves room for the 28 pixel result icon, so the panel keeps its height when the icon comes
    // and goes.
    resultRow_->setMinimumHeight(30);
    auto* result = new QHBoxLayout(resultRow_);
    result->setContentsMargins(0, 0, 0, 0);
    result->setSpacing(10);
    testResult_ = new QLabel(resultRow_);
    testResult_->setFont(Fonts::sans(13));
    // updateTest() writes the result with bold and coloured spans, so names put into it must be
    // escaped.
    testResult_->setTextFormat(Qt::RichText);
    result->addWidget(testResult_, 1);
    column->addWidget(resultRow_);

    connect(testField_, &QLineEdit::textChanged, this, [this] { updateTest(); });
    return panel;
}

QWidget* RulesPage::makeOnMatchCard() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(28);
    auto* title = new QLabel("When a rule matches", row);
    title->setFont(Fonts::sans(13, QFont::Medium));
    layout->addWidget(title);
    openNow_ = new RadioRow("Open the link straight away", false, row);
    preselect_ = new RadioRow("Show the picker with that browser selected", false, row);
    layout->addWidget(openNow_);
    layout->addWidget(preselect_);
    layout->addStretch();
    // The page keeps no copy of the choice: the config is the only record, and refreshOnMatch()
    // reads it back into both radio rows.
    const auto set = [this](OnMatch value) {
        services_.store->editConfig([value](AppConfig& config) { config.onMatch = value; });
    };
    connect(openNow_, &QAbstractButton::clicked, this, [set] { set(OnMatch::openNow); });
    connect(preselect_, &QAbstractButton::clicked, this, [set] { set(OnMatch::preselect); });
    refreshOnMatch();
    return card(row, 0);
}

// Both rows are set from the same value, so they can't both be on.
void RulesPage::refreshOnMatch() {
    const OnMatch onMatch = services_.store->config().onMatch;
    openNow_->setOn(onMatch == OnMatch::openNow);
    preselect_->setOn(onMatch == OnMatch::preselect);
}

void RulesPage::rebuildRows() {
    // The focused row keeps the focus across the rebuild, wherever its rule moved.
    std::optional<Uuid> focused;
    // Remembered by id because the index may change: after Alt+Down on rule 2, the same rule is
    // found again as rule 3.
    for (RuleRow* row : rows_)
        if (row->hasFocus()) focused = row->rule().id;
    // A row may be the one whose menu, key or button made this change: it goes once that is done.
    for (RuleRow* row : rows_) {
        // Deletion waits for the event loop, so the old row is hidden and taken out of the layout
        // first; otherwise it would stay on screen beside its replacement.
        row->hide();
        rowsColumn_->removeWidget(row);
        row->deleteLater();
    }
    // The old pointers must go before the event loop deletes the rows behind them.
    rows_.clear();

    // Many rules share a few targets: look each one up once per rebuild.
    std::map<std::string, std::pair<QImage, QIcon>> looks;
    const AppConfig& config = services_.store->config();
    // Rules are walked in config order and each adds one row, which keeps rows_[i] matched to rule
    // i for updateTest().
    for (std::size_t i = 0; i < config.rules.size(); ++i) {
        const Rule& rule = config.rules[i];
        RuleRowFacts facts;
        facts.number = static_cast<int>(i) + 1;
        // With three rules the last has i = 2, and 2 + 1 equals the size. Adding to i avoids
        // subtracting from an unsigned size.
        facts.isLast = i + 1 == config.rules.size();
        facts.target = services_.store->entry(rule.targetID);
        // When the target's entry is gone, the facts keep their defaults and the row says the
        // browser was removed.
        if (facts.target) {
            facts.targetInstalled = appPathExists(*facts.target);
            // The cache is keyed by entry id and lasts for this rebuild only: ten rules over three
            // targets fetch three images and icons. Whether the application exists is still
            // checked for each rule.
            auto look = looks.find(facts.target->id);
            if (look == looks.end())
                look = looks
                           .emplace(facts.target->id,
                                    std::pair{services_.store->image(facts.target->style),
                                              services_.applicationIcon(facts.target->appPath)})
                           .first;
            facts.targetImage = look->second.first;
            facts.targetAppIcon = look->second.second;
        }
        auto* row = new RuleRow(*services_.store, rule, facts);
        rowsColumn_->addWidget(row);
        rows_.push_back(row);
        // Shown now rather than when the layout gets to it, so it can take the focus at once.
        row->show();
        if (focused && rule.id == *focused) row->setFocus(Qt::OtherFocusReason);
    }
}

// Runs the typed link through the router, then updates the row highlights and the result line from
// that one answer. It runs on each edit of the link, each choice of application and each config
// change.
void RulesPage::updateTest() {
    if (!services_.store || !testResult_) return;
    // The result is copied into its own string, so it doesn't depend on the temporary from
    // toStdString(), which ends with this statement.
    const std::string link(trimmedTestLink(testField_->text().toStdString()));
    const std::optional<std::string> source =
        testApp_ ? std::optional<std::string>(testApp_->bundleID) : std::nullopt;
    // The installed check is the same function rebuildRows() uses for the "not installed" note, so
    // the test and the rows judge a target alike.
    hit_ = Router::firstMatch(link, source, services_.store->config(), appPathExists);
    // Without a hit this clears every row. Rows whose state stays the same return early from
    // setHit().
    for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i]->setHit(hit_ && hit_->index == i);

    // Deleted at once, which also takes it out of the layout. The pointer is reset because the
    // branch without a match returns before a new icon is made.
    delete resultIcon_;
    resultIcon_ = nullptr;
    QPalette colors = testResult_->palette();
    if (!hit_) {
        colors.setColor(QPalette::WindowText, withAlphaF(Qt::white, 0.75));
        testResult_->setPalette(colors);
        testResult_->setText("No rule matches. The picker will show.");
        testResult_->setAccessibleName(testResult_->text());
        return;
    }
    colors.setColor(QPalette::WindowText, Palette::hudLight());
    testResult_->setPalette(colors);
    EntryIcon icon;
    icon.entry = hit_->entry;
    icon.size = 28;
    icon.corner = 8;
    icon.fontSize = 11;
    icon.dotFill = Palette::hudLight();
    icon.dotBorder = Palette::hudDark();
    icon.showsDot = false;
    icon.customImage = services_.store->image(hit_->entry.style);
    icon.appIcon = services_.applicationIcon(hit_->entry.appPath);
    // EntryIconView has no way to change its icon, so each match gets a new view.
    resultIcon_ = new EntryIconView(icon, resultRow_);
    // The cast relies on makeTestPanel() giving this row a QHBoxLayout; change both together.
    // Position 0 puts the icon left of the text.
    static_cast<QHBoxLayout*>(resultRow_->layout())->insertWidget(0, resultIcon_);

    // The label reads rich text, so a name with "<" or "&" in it has to be escaped to show as
    // written.
    const QString title = "<b>" + entryTitle(hit_->entry).toHtmlEscaped() + "</b>";
    // The index counts from 0 and the rows from 1: index 2 is shown as "Rule 3", the number on its
    // row.
    const QString rule =
        QString("<span style=\"color: #F2A33A; font-weight: 600\">Rule %1</span>").arg(hit_->index + 1);
    const QString outcome = services_.store->config().onMatch == OnMatch::openNow
                                ? "Opens in " + title + " without showing the picker."
                                : "The picker shows with " + title + " selected.";
    testResult_->setText(rule + " matches. " + outcome);
    // The accessible name is the same sentence with each tag removed, from "<" to the next ">", so
    // no markup is read out.
    testResult_->setAccessibleName(testResult_->text().remove(QRegularExpression("<[^>]*>")));
}

// Gathers applications from three places: the rules, those chosen by hand and those running now.
// Running ones for which sourceAppForRunning() gives no result are left out.
std::vector<SourceApp> RulesPage::knownApps() const {
    std::vector<SourceApp> running;
    for (const RunningApp& app : services_.runningApplications())
        if (std::optional<SourceApp> source =
                sourceAppForRunning(app.bundleID, app.name, app.isRegular, ownID))
            running.push_back(*source);
    // The fw:: is needed: inside the class the plain name finds this method, which takes no
    // arguments. Without a store the rules count as empty.
    return fw::knownApps(services_.store ? services_.store->config().rules : std::vector<Rule>{}, chosenApps_,
                         running);
}

// Returns nothing, and remembers nothing, when the chooser is cancelled or the application has no
// id. An application without a name is shown by its id.
std::optional<SourceApp> RulesPage::chooseApp() {
    const std::optional<DesktopApp> chosen = services_.chooseApplication();
    if (!chosen || chosen->id.empty()) return std::nullopt;
    SourceApp app{chosen->id, chosen->name.empty() ? chosen->id : chosen->name};
    // Kept in the page and not in the store, so the choice is offered again for as long as this
    // page lives.
    chosenApps_.push_back(app);
    return app;
}

} // namespace fw
