/*
 * Builds the application menu and reports choices through callbacks, keeping no state of its own.
 */
#include "gui/pages/rules/AppMenus.h"

namespace fw {

// The actions copy the callbacks and the application, because they run after this call has
// returned. The current choice is matched by bundleID, so one that isn't among knownApps leaves
// every item unchecked.
void fillAppMenu(QMenu& menu, const std::vector<SourceApp>& knownApps,
                 const std::optional<SourceApp>& current,
                 const std::function<void(const std::optional<SourceApp>&)>& onChoice,
                 const std::function<void()>& onChooseOther) {
    QAction* any = menu.addAction("Any app", [onChoice] { onChoice(std::nullopt); });
    any->setCheckable(true);
    any->setChecked(!current);
    menu.addSeparator();
    for (const SourceApp& app : knownApps) {
        QAction* item = menu.addAction(QString::fromStdString(app.name), [onChoice, app] { onChoice(app); });
        item->setCheckable(true);
        item->setChecked(current && current->bundleID == app.bundleID);
        item->setToolTip(QString::fromStdString(app.bundleID));
    }
    menu.addSeparator();
    menu.addAction("Choose app…", [onChooseOther] { onChooseOther(); });
}

} // namespace fw
