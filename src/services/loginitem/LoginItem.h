#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace fw {

// Where the login item lives and what it is made from.
struct LoginItemSetup {
    QString autostartFile;  // $XDG_CONFIG_HOME/autostart/app.forkwright.Forkwright.desktop
    QString installedEntry; // the installed desktop entry, empty when none was found
    QString program;        // the running program's path
    bool installed = false; // an installed desktop entry for Forkwright runs this program

    // The setup of the running program, from the XDG folders and the process.
    static LoginItemSetup forThisProgram();
};

// Starting Forkwright when the user logs in, through an entry in the session's autostart folder.
class LoginItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged)

public:
    static constexpr const char* turnOnFailed = "The system didn't allow this.";
    static constexpr const char* turnOffFailed = "The system couldn't turn this off.";

    explicit LoginItem(LoginItemSetup setup, QObject* parent = nullptr);

    bool isEnabled() const { return isEnabled_; }
    // The session starts autostart entries without asking; nothing waits for approval.
    bool needsApproval() const { return false; }
    // The last failure of setEnabled, in the user's words.
    const std::optional<QString>& errorMessage() const { return errorMessage_; }
    // False without a desktop entry that runs this program (a build folder): an autostart
    // entry would point at a path that goes away.
    bool isInstalled() const { return setup_.installed; }

    void refresh();
    void setEnabled(bool on);

signals:
    void isEnabledChanged(bool isEnabled);
    void errorMessageChanged();

private slots:
    void onApplicationStateChanged(Qt::ApplicationState state);

private:
    bool write();
    bool remove();
    void setErrorMessage(std::optional<QString> message);

    LoginItemSetup setup_;
    bool isEnabled_ = false;
    std::optional<QString> errorMessage_;
};

} // namespace fw
