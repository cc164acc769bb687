#pragma once

#include "core/intake/IncomingLink.h"
#include "core/intake/LinkPresenter.h"
#include "core/intake/RoutingConfig.h"
#include "core/rules/Router.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Forkwright's own application identifier, named as the source of the settings test link.
inline constexpr std::string_view ownAppID = "app.forkwright.Forkwright";

// Receives delivered links, filters them by scheme and routes each one by the rules, to the
// presenter's picker or straight to a browser entry.
class LinkIntake {
public:
    LinkIntake(const RoutingConfig& config, LinkPresenter& presenter,
               EntryAvailability isAvailable = appPathExists);

    // Set by the first delivery, whether or not any link of it was accepted.
    bool receivedLinkAtLaunch() const { return receivedLinkAtLaunch_; }

    // One open request: every link shares `source` and the Alt/Option state. Links whose scheme
    // is not accepted are skipped. The result holds one element per link, none for a skipped one.
    std::vector<std::optional<RouteResult>> open(const std::vector<std::string>& urls,
                                                 const LinkSource& source, bool optionHeld);

    // Routes one link; with `skipRules` the picker shows without preselection.
    RouteResult route(const IncomingLink& link, bool skipRules);

    // The test link of the tray menu, from the current source; never passes through the rules.
    void openTestLinkFromMenu(const LinkSource& source);
    // The test link of the settings window, naming Forkwright itself as its source.
    void openTestLinkFromSettings(std::int32_t ownPid);

private:
    const RoutingConfig& config_;
    LinkPresenter& presenter_;
    EntryAvailability isAvailable_;
    bool receivedLinkAtLaunch_ = false;
};

} // namespace fw
