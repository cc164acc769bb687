/*
 * Sends one request to the running instance with plain libdbus and sorts the result into three
 * outcomes. sendToInstance checks the links, opens a private session bus connection, builds the
 * method call and waits for the reply. methodName and appendArguments both switch on the request's
 * kind and must agree, since the receiver expects the arguments of the method that was named.
 * Connection, message and error are held by small owning types, so every early return releases
 * them.
 */
#include "app/handoff/BusCall.h"

#include "app/handoff/DBusNames.h"

#include <cstdlib>
#include <cstring>
#include <dbus/dbus.h>
#include <memory>
#include <utility>

namespace fw::handoff {

namespace {

struct ConnectionCloser {
    void operator()(DBusConnection* connection) const {
        // A private connection must be closed before its last reference is dropped; dropping the
        // reference alone does not close it.
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
struct MessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

// Keeps a DBusError initialized before use and freed afterwards, which is also valid when no error
// was set. Copying is disabled because two copies would free the same strings.
class Error {
public:
    Error() { dbus_error_init(&error_); }
    ~Error() { dbus_error_free(&error_); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;

    DBusError* get() { return &error_; }
    bool is(const char* name) const { return dbus_error_has_name(&error_, name); }
    const char* message() const { return error_.message ? error_.message : "unknown error"; }

private:
    DBusError error_;
};

bool appendString(DBusMessageIter* iter, const char* text) {
    // For strings libdbus takes the address of the character pointer, not the pointer itself.
    // False means memory ran out.
    return dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &text);
}

// a{sv}: the activation token and startup id this process was started with.
bool appendPlatformData(DBusMessageIter* args) {
    DBusMessageIter dict;
    if (!dbus_message_iter_open_container(args, DBUS_TYPE_ARRAY, "{sv}", &dict)) return false;
    for (const auto& [variable, key] : {std::pair{"XDG_ACTIVATION_TOKEN", "activation-token"},
                                        std::pair{"DESKTOP_STARTUP_ID", "desktop-startup-id"}}) {
        const char* token = std::getenv(variable);
        // Skips a variable that is unset, empty or not valid UTF-8; libdbus does not accept such
        // text as a string. If both are skipped, the dictionary is still sent, empty, so the
        // signature stays the same.
        if (!token || !*token || !dbus_validate_utf8(token, nullptr)) continue;
        DBusMessageIter entry;
        DBusMessageIter value;
        if (!dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) ||
            !appendString(&entry, key) ||
            !dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &value) ||
            !appendString(&value, token) || !dbus_message_iter_close_container(&entry, &value) ||
            !dbus_message_iter_close_container(&dict, &entry))
            return false;
    }
    return dbus_message_iter_close_container(args, &dict);
}

// Appends the arguments in signature order: "as" for open, "s" and "av" for the two actions,
// nothing for other kinds. The platform data "a{sv}" comes last in each case.
bool appendArguments(DBusMessage* call, const HandoffRequest& request) {
    DBusMessageIter args;
    dbus_message_iter_init_append(call, &args);
    switch (request.kind) {
    case HandoffRequest::Kind::open: {
        DBusMessageIter uris;
        if (!dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &uris)) return false;
        for (const std::string& uri : request.uris)
            if (!appendString(&uris, uri.c_str())) return false;
        if (!dbus_message_iter_close_container(&args, &uris)) return false;
        break;
    }
    case HandoffRequest::Kind::settings:
    case HandoffRequest::Kind::testLink: {
        DBusMessageIter parameters;
        // The parameter array is opened and closed at once: these actions take no parameter, but
        // the method's signature still needs the array.
        if (!appendString(&args,
                          request.kind == HandoffRequest::Kind::settings ? settingsAction : testLinkAction) ||
            !dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "v", &parameters) ||
            !dbus_message_iter_close_container(&args, &parameters))
            return false;
        break;
    }
    default:
        break;
    }
    return appendPlatformData(&args);
}

// Pairs each kind with the method whose arguments appendArguments writes; a new kind needs a case
// in both.
const char* methodName(HandoffRequest::Kind kind) {
    switch (kind) {
    case HandoffRequest::Kind::open:
        return "Open";
    case HandoffRequest::Kind::settings:
    case HandoffRequest::Kind::testLink:
        return "ActivateAction";
    default:
        return "Activate";
    }
}

// Links travel as D-Bus strings, which must be UTF-8 without NUL; anything else would make the
// library abort.
bool isSendable(const HandoffRequest& request) {
    // The length comparison finds an embedded NUL: for "a", NUL, "b" strlen gives 1 while size()
    // gives 3.
    for (const std::string& uri : request.uris)
        if (!dbus_validate_utf8(uri.c_str(), nullptr) || std::strlen(uri.c_str()) != uri.size()) return false;
    return true;
}

} // namespace

BusOutcome sendToInstance(const HandoffRequest& request, std::string& error) {
    // Links that cannot travel are reported as if there were no instance, without opening a
    // connection and with the error text left untouched.
    if (!isSendable(request)) return BusOutcome::noInstance;
    Error failure;
    // A private connection: nothing of it outlives this call, and the library never exits the
    // process when the bus goes away.
    Connection bus(dbus_bus_get_private(DBUS_BUS_SESSION, failure.get()));
    if (!bus) return BusOutcome::noInstance;
    dbus_connection_set_exit_on_disconnect(bus.get(), false);

    Message call(
        dbus_message_new_method_call(busName, objectPath, applicationInterface, methodName(request.kind)));
    if (!call || !appendArguments(call.get(), request)) {
        error = "out of memory";
        return BusOutcome::failed;
    }
    // Only an instance already running may take the request; the bus must not start one.
    dbus_message_set_auto_start(call.get(), false);
    // Waits up to 30 seconds. A null result means failure holds the reason, whether an error
    // reply, a timeout or a lost connection.
    Message reply(dbus_connection_send_with_reply_and_block(bus.get(), call.get(), 30000, failure.get()));
    if (reply) return BusOutcome::delivered;
    // These two errors mean that nobody owns the name, which is an ordinary outcome. Other errors,
    // such as a timeout, are failures whose text goes to the caller.
    if (failure.is(DBUS_ERROR_SERVICE_UNKNOWN) || failure.is(DBUS_ERROR_NAME_HAS_NO_OWNER))
        return BusOutcome::noInstance;
    error = failure.message();
    return BusOutcome::failed;
}

} // namespace fw::handoff
