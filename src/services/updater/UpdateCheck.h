#pragma once

#include "services/updater/Appcast.h"

#include <QDateTime>

#include <chrono>

namespace fw {

// What one check of the update feed found.
struct UpdateCheck {
    // noFeed: this build has no update feed (distribution packages): updates come from the
    // package manager.
    enum class Outcome { upToDate, available, failed, noFeed };

    Outcome outcome = Outcome::upToDate;
    std::optional<UpdateOffer> offer; // set when available
    QString error;                    // set when failed
};

// The wait before the next automatic check: a day after the last one, but never less than
// `startDelay` so a start-up is not slowed by a check that is due.
std::chrono::milliseconds nextCheckDelay(const QDateTime& lastCheck, const QDateTime& now,
                                         std::chrono::milliseconds startDelay);

// Only https reaches a real feed; plain http is accepted for a feed on this machine.
bool isAcceptableFeedUrl(const QUrl& url);

} // namespace fw
