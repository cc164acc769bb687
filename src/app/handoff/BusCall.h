#pragma once

#include "app/handoff/HandoffRequest.h"

#include <string>

namespace fw::handoff {

// What became of a request sent to the running instance.
enum class BusOutcome {
    delivered,  // the instance answered
    noInstance, // nobody holds Forkwright's name, or there is no session bus
    failed,     // the instance holds the name but did not answer; `error` says why
};

// Sends `request` to the instance that holds Forkwright's name on the session bus, without
// letting the bus start one, and waits for its answer. The activation token and startup id of
// this process's environment travel along so the browser that finally opens may take focus.
BusOutcome sendToInstance(const HandoffRequest& request, std::string& error);

} // namespace fw::handoff
