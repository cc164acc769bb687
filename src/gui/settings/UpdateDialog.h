#pragma once

#include "services/updater/UpdateCheck.h"

#include <QDialog>

#include <functional>

class QLabel;

namespace fw {

// The answer to a check for updates: up to date, a new version with its release notes and a
// download button, or why the check failed.
class UpdateDialog : public QDialog {
    Q_OBJECT

public:
    // `openUrl` opens an address in the default browser.
    UpdateDialog(const UpdateCheck& check, const QString& currentVersion,
                 std::function<void(const QUrl&)> openUrl, QWidget* parent = nullptr);

    QLabel* heading() const { return heading_; }
    QLabel* detail() const { return detail_; }

private:
    QLabel* heading_;
    QLabel* detail_;
};

} // namespace fw
