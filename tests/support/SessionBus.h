#pragma once

#include <QProcess>
#include <QString>

#include <cstdlib>
#include <string>

namespace fw::test {

// A private session bus for one test: starts dbus-daemon, points DBUS_SESSION_BUS_ADDRESS at it
// for this process and its children, and stops it and restores the variable when destroyed.
class SessionBus {
public:
    SessionBus() {
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) previous_ = old;
        daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                      QStringLiteral("--print-address")});
        if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(5000)) return;
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        setenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8().constData(), 1);
    }
    ~SessionBus() {
        daemon_.kill();
        daemon_.waitForFinished(5000);
        if (previous_.empty())
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            setenv("DBUS_SESSION_BUS_ADDRESS", previous_.c_str(), 1);
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    bool isRunning() const { return !address_.isEmpty(); }
    const QString& address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
    std::string previous_;
};

} // namespace fw::test
