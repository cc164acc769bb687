/*
 * Both ends of the freedesktop Application interface: the running instance claims the bus name and
 * receives calls, and another process forwards links or actions to it. An incoming call reaches
 * ApplicationAdaptor, which passes it to ApplicationService, which emits a signal for the rest of
 * the program. The forwarding functions share callOwner and need no service object.
 */
#include "app/dbus/ApplicationService.h"

#include "app/handoff/DBusNames.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace fw {

namespace {

QString name() { return QString::fromLatin1(handoff::busName); }
QString path() { return QString::fromLatin1(handoff::objectPath); }
QString interfaceName() { return QString::fromLatin1(handoff::applicationInterface); }

bool callOwner(QDBusConnection bus, const QString& method, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(name(), path(), interfaceName(), method);
    call.setArguments(arguments);
    // Without this the bus could start a program to own the name; here an absent owner must come
    // back as an error.
    call.setAutoStartService(false);
    // Blocks the calling thread for up to 30 seconds. A timeout and an error reply both count as
    // false.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 30000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

ApplicationService::ApplicationService(QObject* parent)
    : QObject(parent) {
    // Being a child of this object is what lets registerObject export the adaptor, and it also
    // gives the adaptor its owner.
    new ApplicationAdaptor(this);
}

bool ApplicationService::claim(QDBusConnection bus) {
    if (!bus.isConnected()) return false;
    if (!bus.registerObject(path(), this)) return false;
    // With no queueing, a name already held is reported at once instead of being granted later.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
        name(), QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) return true;
    // Undoes the registration above, so a failed claim leaves no object on the connection.
    bus.unregisterObject(path());
    return false;
}

bool ApplicationService::forward(QDBusConnection bus, const QStringList& uris) {
    return callOwner(bus, QStringLiteral("Open"), {uris, QVariantMap{}});
}

bool ApplicationService::forwardAction(QDBusConnection bus, const QString& action) {
    // The empty list fills the action's parameter slot and the empty map the platform data; both
    // must be sent to match ActivateAction's signature.
    return callOwner(bus, QStringLiteral("ActivateAction"), {action, QVariantList{}, QVariantMap{}});
}

std::optional<qint64> ApplicationService::callerPid() const {
    // message() and connection() are meaningful only while a D-Bus call is being handled, so a
    // direct call gives no pid.
    if (!calledFromDBus()) return std::nullopt;
    const QDBusReply<uint> pid = connection().interface()->servicePid(message().service());
    if (!pid.isValid() || pid.value() == 0) return std::nullopt;
    return static_cast<qint64>(pid.value());
}

void ApplicationService::activate(const QVariantMap&) { emit activated(); }

void ApplicationService::open(const QStringList& uris, const QVariantMap& platformData) {
    // The caller's process is looked up now, while it is still waiting for the reply.
    emit linksReceived(uris, callerPid(), platformData);
}

void ApplicationService::activateAction(const QString& action, const QVariantMap&) {
    emit actionRequested(action);
}

ApplicationAdaptor::ApplicationAdaptor(ApplicationService* service)
    : QDBusAbstractAdaptor(service)
    , service_(service) {}

void ApplicationAdaptor::Activate(const QVariantMap& platformData) { service_->activate(platformData); }

void ApplicationAdaptor::Open(const QStringList& uris, const QVariantMap& platformData) {
    service_->open(uris, platformData);
}

void ApplicationAdaptor::ActivateAction(const QString& actionName, const QVariantList&,
                                        const QVariantMap& platformData) {
    service_->activateAction(actionName, platformData);
}

} // namespace fw
