/*
 * Runs update checks for the timer and for the user along one path: start sends the request,
 * finish reads the reply and report publishes the result. reply_ marks the single request that may
 * be under way, and userWaiting_ remembers meanwhile that a person asked. report clears that flag
 * and chooses between a dialog and the pending version. An empty feed address ends in start,
 * without reaching report.
 */
#include "services/updater/Updater.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>

namespace fw {

Q_LOGGING_CATEGORY(updatesLog, "forkwright.updates")

namespace {

using namespace std::chrono_literals;
constexpr auto startDelay = 60s;
constexpr qint64 maxFeedBytes = 4 * 1024 * 1024;
constexpr int transferTimeoutMs = 30'000;
// Set on the reply by the size check in start, so that failureText can tell that abort from a
// timeout.
constexpr const char* tooLargeProperty = "forkwrightFeedTooLarge";

QString failureText(const QNetworkReply& reply) {
    // Tested first because the abort for size also ends in OperationCanceledError.
    if (reply.property(tooLargeProperty).toBool()) return "the feed is too large";
    // An abort this object did not ask for is the transfer timeout.
    if (reply.error() == QNetworkReply::OperationCanceledError) return "the feed did not answer in time";
    return reply.errorString();
}

} // namespace

Updater::Updater(QSettings& settings, QString currentVersion, QObject* parent)
    : QObject(parent)
    , settings_(settings)
    , currentVersion_(std::move(currentVersion))
    , network_(new QNetworkAccessManager(this)) {
    schedule_.setSingleShot(true);
    connect(&schedule_, &QTimer::timeout, this, &Updater::checkInBackground);
    checksAutomatically_ = settings_.value(checksAutomaticallyKey, true).toBool();
    reschedule();
}

Updater::~Updater() {
    if (!reply_) return;
    // abort emits finished at once, so without the disconnect finish would run on an object being
    // destroyed.
    reply_->disconnect(this);
    reply_->abort();
}

void Updater::setChecksAutomatically(bool on) {
    settings_.setValue(checksAutomaticallyKey, on);
    if (on == checksAutomatically_) return;
    checksAutomatically_ = on;
    reschedule();
    emit checksAutomaticallyChanged(on);
}

void Updater::reschedule() {
    if (!checksAutomatically_) {
        schedule_.stop();
        return;
    }
    const QDateTime last = settings_.value(lastCheckKey).toDateTime();
    schedule_.start(nextCheckDelay(last, QDateTime::currentDateTimeUtc(), startDelay));
}

void Updater::checkForUpdates() { start(true); }

void Updater::checkInBackground() {
    // Stored before reschedule reads it back; with the old time still there, an overdue check
    // would repeat every startDelay. It also means a failed check waits a day for the next
    // automatic try.
    settings_.setValue(lastCheckKey, QDateTime::currentDateTimeUtc());
    reschedule();
    start(false);
}

void Updater::attended() { setPendingVersion(std::nullopt); }

void Updater::start(bool userInitiated) {
    const QString feed = settings_.value(feedUrlKey).toString().trimmed();
    if (feed.isEmpty()) {
        qCInfo(updatesLog, "no update feed is set");
        // Said where the user asked, so the control does not seem to do nothing.
        if (userInitiated) emit presentRequested(UpdateCheck{UpdateCheck::Outcome::noFeed, std::nullopt, {}});
        return;
    }
    // Only ever raised here, so a scheduled check cannot take away the answer a user is waiting
    // for.
    userWaiting_ = userWaiting_ || userInitiated;
    if (reply_) return; // the check under way reports to the user too
    const QUrl url(feed);
    if (!isAcceptableFeedUrl(url)) {
        report({UpdateCheck::Outcome::failed, std::nullopt, "the feed address must use https"});
        return;
    }
    QNetworkRequest request(url);
    // An https feed may not redirect to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(transferTimeoutMs);
    QNetworkReply* reply = network_->get(request);
    reply_ = reply;
    // The reply is the context object, so the handler lives no longer than the reply. The abort
    // leads to finished and so to finish.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received <= maxFeedBytes) return;
        reply->setProperty(tooLargeProperty, true);
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void Updater::finish(QNetworkReply* reply) {
    // Deletion is deferred because this runs inside the reply's own signal.
    reply->deleteLater();
    // Cleared before report, so a listener that asks for another check gets a new request instead
    // of joining the finished one.
    reply_ = nullptr;
    if (reply->error() != QNetworkReply::NoError) {
        report({UpdateCheck::Outcome::failed, std::nullopt, failureText(*reply)});
        return;
    }
    QString error;
    const auto offers = readAppcast(reply->readAll(), &error);
    if (!offers) {
        report({UpdateCheck::Outcome::failed, std::nullopt, error});
        return;
    }
    const auto newest = newestOffer(*offers, currentVersion_);
    report({newest ? UpdateCheck::Outcome::available : UpdateCheck::Outcome::upToDate, newest, {}});
}

void Updater::report(const UpdateCheck& check) {
    // Reset before any signal goes out, so a check started by a listener keeps its own flag.
    const bool userInitiated = std::exchange(userWaiting_, false);
    switch (check.outcome) {
    case UpdateCheck::Outcome::available:
        qCInfo(updatesLog, "feed offers %s (build %s)", qUtf8Printable(check.offer->displayVersion),
               qUtf8Printable(check.offer->buildVersion));
        break;
    case UpdateCheck::Outcome::upToDate:
        qCInfo(updatesLog, "feed has nothing newer");
        break;
    case UpdateCheck::Outcome::failed:
        qCCritical(updatesLog, "update check stopped: %s", qUtf8Printable(check.error));
        break;
    case UpdateCheck::Outcome::noFeed:
        break;
    }
    // Listeners run before the pending version is updated and still see the previous one.
    emit checkFinished(check);

    const bool available = check.outcome == UpdateCheck::Outcome::available;
    // A failed background check matches none of these branches, so a version found earlier stays
    // pending.
    if (userInitiated || (available && isInFocus())) {
        // The dialog about to appear is the user's attention to any pending update.
        setPendingVersion(std::nullopt);
        emit presentRequested(check);
    } else if (available) {
        setPendingVersion(check.offer->displayVersion);
    } else if (check.outcome == UpdateCheck::Outcome::upToDate) {
        setPendingVersion(std::nullopt);
    }
}

void Updater::setPendingVersion(std::optional<QString> version) {
    if (version != pendingVersion_) {
        pendingVersion_ = std::move(version);
        emit pendingVersionChanged();
    }
    // Runs even when the version is unchanged, unlike the signal.
    onPendingVersionChange();
}

} // namespace fw
