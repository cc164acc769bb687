#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusContext>
#include <QDBusVariant>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace fw {

// Forkwright's freedesktop Application interface on the session bus: how desktop launchers and
// the `forkwright` front program hand links, re-opens and actions to the running instance.
class ApplicationService : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    explicit ApplicationService(QObject* parent = nullptr);

    // Registers the object, then takes the well-known name. Registering first means nobody can
    // see the name before the interface answers. False when another process holds the name.
    bool claim(QDBusConnection bus);

    // Hands links to the instance that holds the name; false when none answers.
    static bool forward(QDBusConnection bus, const QStringList& uris);
    static bool forwardAction(QDBusConnection bus, const QString& action);

    // Called from the adaptor.
    void activate(const QVariantMap& platformData);
    void open(const QStringList& uris, const QVariantMap& platformData);
    void activateAction(const QString& action, const QVariantMap& platformData);

signals:
    void activated();
    // `callerPid` is the process that sent the request on the bus, when the bus could tell.
    void linksReceived(const QStringList& uris, std::optional<qint64> callerPid,
                       const QVariantMap& platformData);
    void actionRequested(const QString& action);

private:
    std::optional<qint64> callerPid() const;
};

class ApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    explicit ApplicationAdaptor(ApplicationService* service);

public slots:
    void Activate(const QVariantMap& platformData);
    void Open(const QStringList& uris, const QVariantMap& platformData);
    void ActivateAction(const QString& actionName, const QVariantList& parameter,
                        const QVariantMap& platformData);

private:
    ApplicationService* service_;
};

} // namespace fw
