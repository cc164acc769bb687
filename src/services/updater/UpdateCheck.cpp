/*
 * Works out when the next automatic check is due and which feed addresses may be fetched.
 */
#include "services/updater/UpdateCheck.h"

#include <QHostAddress>

namespace fw {

std::chrono::milliseconds nextCheckDelay(const QDateTime& lastCheck, const QDateTime& now,
                                         std::chrono::milliseconds startDelay) {
    using namespace std::chrono;
    constexpr milliseconds day = hours(24);
    // A last check in the future, as after the clock is set back, counts as none.
    if (!lastCheck.isValid() || lastCheck > now) return startDelay;
    const milliseconds since(lastCheck.msecsTo(now));
    // Checked 20 hours ago leaves 4; 30 hours ago gives minus 6, so startDelay applies.
    return std::max(startDelay, day - since);
}

bool isAcceptableFeedUrl(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == "https") return true;
    if (url.scheme() != "http") return false;
    return url.host() == "localhost" || QHostAddress(url.host()).isLoopback();
}

} // namespace fw
