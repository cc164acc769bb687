#pragma once

#include "core/intake/IncomingLink.h"
#include "core/model/AppConfig.h"

#include <optional>
#include <string>

namespace fw {

// Where routed links go: the picker, or a browser entry straight away.
class LinkPresenter {
public:
    virtual ~LinkPresenter() = default;

    // Shows the picker for `link` now, or queues it behind the picker already on screen.
    virtual void present(const IncomingLink& link, const std::optional<std::string>& preselectedID,
                         const std::optional<std::string>& message) = 0;

    // Opens `link` in `entry`. A failed launch presents the picker for the same link with
    // the message "Couldn't open " followed by the entry's full name.
    virtual void open(const IncomingLink& link, const Entry& entry, bool newWindow) = 0;
};

} // namespace fw
