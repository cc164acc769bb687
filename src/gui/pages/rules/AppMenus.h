#pragma once

#include "core/model/AppConfig.h"

#include <QMenu>

#include <functional>
#include <optional>
#include <vector>

namespace fw {

// Fills a "Clicked in" menu: "Any app", a divider, one item per known application, a divider
// and "Choose app…". `onChoice` gets the application, or none for "Any app"; `onChooseOther`
// runs for "Choose app…".
void fillAppMenu(QMenu& menu, const std::vector<SourceApp>& knownApps,
                 const std::optional<SourceApp>& current,
                 const std::function<void(const std::optional<SourceApp>&)>& onChoice,
                 const std::function<void()>& onChooseOther);

} // namespace fw
