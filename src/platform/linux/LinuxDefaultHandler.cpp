/*
 * Looks up and sets the desktop's default application for a URI scheme through GIO. Desktop IDs
 * leave and enter without their ".desktop" suffix: handlerFor strips it from what GIO reports and
 * setHandler puts it back before loading the entry, so an ID that was read can be passed straight
 * back.
 */
#include "platform/linux/LinuxDefaultHandler.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <memory>

namespace fw {

namespace {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using GPtr = std::unique_ptr<T, GObjectUnref>;

constexpr std::string_view desktopSuffix = ".desktop";

std::string withoutDesktopSuffix(std::string id) {
    if (id.ends_with(desktopSuffix)) id.resize(id.size() - desktopSuffix.size());
    return id;
}

} // namespace

std::optional<SchemeHandler> LinuxDefaultHandler::handlerFor(const std::string& scheme) {
    GPtr<GAppInfo> info(g_app_info_get_default_for_uri_scheme(scheme.c_str()));
    if (!info) return std::nullopt;
    const char* id = g_app_info_get_id(info.get());
    const char* name = g_app_info_get_name(info.get());
    return SchemeHandler{withoutDesktopSuffix(id ? id : ""), name ? name : ""};
}

bool LinuxDefaultHandler::setHandler(const std::string& scheme, const std::string& desktopId) {
    GPtr<GDesktopAppInfo> info(g_desktop_app_info_new((desktopId + std::string(desktopSuffix)).c_str()));
    // Null when no entry with that ID can be loaded; the default is left untouched then.
    if (!info) return false;
    const std::string type = "x-scheme-handler/" + scheme;
    GError* error = nullptr;
    const bool ok = g_app_info_set_as_default_for_type(G_APP_INFO(info.get()), type.c_str(), &error);
    // GIO sets the error only on failure and leaves freeing it to the caller.
    if (error) g_error_free(error);
    return ok;
}

} // namespace fw
