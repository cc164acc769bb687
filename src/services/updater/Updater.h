#pragma once

#include "services/updater/UpdateCheck.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QSettings;

namespace fw {

// Update checks against an appcast feed: automatically once a day while checksAutomatically is
// on, and when the user asks. The feed address is the setting "updates/feedUrl" (empty: no
// checks). A newer version found by a scheduled check while Forkwright is not in focus waits in
// pendingVersion for the status item; otherwise, and for every check the user asked for, the
// result goes to presentRequested for a dialog.
class Updater : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool checksAutomatically READ checksAutomatically WRITE setChecksAutomatically NOTIFY
                   checksAutomaticallyChanged)

public:
    static constexpr const char* feedUrlKey = "updates/feedUrl";
    static constexpr const char* checksAutomaticallyKey = "updates/checksAutomatically";
    static constexpr const char* lastCheckKey = "updates/lastCheck";

    // `settings` outlives the updater; `currentVersion` is the running program's version.
    Updater(QSettings& settings, QString currentVersion, QObject* parent = nullptr);
    ~Updater() override;

    const std::optional<QString>& pendingVersion() const { return pendingVersion_; }
    bool checksAutomatically() const { return checksAutomatically_; }
    void setChecksAutomatically(bool on);

    // Called after every write of pendingVersion (the status item redraws from it).
    std::function<void()> onPendingVersionChange = [] {};
    // Whether the user is looking at Forkwright; scheduled finds are shown at once only then.
    std::function<bool()> isInFocus = [] { return false; };

    // A check the user asked for; its result always reaches presentRequested.
    void checkForUpdates();
    // A scheduled check.
    void checkInBackground();
    // The user has seen the pending update.
    void attended();

    bool isChecking() const { return reply_ != nullptr; }
    // The automatic schedule, for inspection.
    const QTimer& schedule() const { return schedule_; }

signals:
    void checksAutomaticallyChanged(bool on);
    void pendingVersionChanged();
    void presentRequested(const fw::UpdateCheck& check);
    void checkFinished(const fw::UpdateCheck& check);

private:
    void start(bool userInitiated);
    void finish(QNetworkReply* reply);
    void report(const UpdateCheck& check);
    void setPendingVersion(std::optional<QString> version);
    void reschedule();

    QSettings& settings_;
    QString currentVersion_;
    bool checksAutomatically_ = true;
    std::optional<QString> pendingVersion_;
    QNetworkAccessManager* network_;
    QNetworkReply* reply_ = nullptr;
    bool userWaiting_ = false;
    QTimer schedule_;
};

} // namespace fw
