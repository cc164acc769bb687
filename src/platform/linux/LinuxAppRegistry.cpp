/*
 * Answers application queries by loading desktop files through GIO and copying what is needed into
 * plain structs. Each query takes the files grouped by ID and lets loadEntry choose the one that
 * stands for the ID, so the three agree on it; find skips that choice for an absolute path. The
 * GIO objects live only within a loop step or a call, and the results hold no pointers into them.
 */
#include "platform/linux/LinuxAppRegistry.h"

#include "platform/linux/AppNameOrder.h"
#include "platform/linux/DesktopEntryDirs.h"

#include <gio/gdesktopappinfo.h>
#include <memory>

namespace fw {

namespace {

struct GObjectUnref {
    void operator()(GDesktopAppInfo* info) const { g_object_unref(info); }
};
using AppInfoPtr = std::unique_ptr<GDesktopAppInfo, GObjectUnref>;

struct GFree {
    void operator()(char* text) const { g_free(text); }
};

// A plain cast without GObject's run-time type check; it relies on GDesktopAppInfo implementing
// the GAppInfo interface.
GAppInfo* asAppInfo(GDesktopAppInfo* info) { return reinterpret_cast<GAppInfo*>(info); }

// GIO returns null for absent values, and building a std::string from null is undefined.
std::string text(const char* value) { return value ? std::string(value) : std::string(); }

// The entry that stands for an ID: the first of its files, by precedence, that GIO accepts
// as an application (TryExec and Exec programs found). A Hidden entry deletes the ID, also
// for the folders below it.
AppInfoPtr loadEntry(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        AppInfoPtr info(g_desktop_app_info_new_from_filename(path.c_str()));
        // An unusable file doesn't hide the ID: the next path, of lower precedence, gets its turn.
        if (!info) continue;
        if (g_desktop_app_info_get_is_hidden(info.get())) return nullptr;
        return info;
    }
    return nullptr;
}

DesktopApp describe(GDesktopAppInfo* info, std::string id) {
    DesktopApp app;
    app.id = std::move(id);
    app.path = text(g_desktop_app_info_get_filename(info));
    app.name = text(g_app_info_get_name(asAppInfo(info)));
    app.exec = text(g_app_info_get_commandline(asAppInfo(info)));
    // Unlike the other getters here, this one returns an allocated string. The temporary owner
    // frees it at the end of the statement, after text() has copied it.
    app.icon = text(std::unique_ptr<char, GFree>(g_desktop_app_info_get_string(info, "Icon")).get());
    app.startupWMClass = text(g_desktop_app_info_get_startup_wm_class(info));
    app.noDisplay = g_desktop_app_info_get_nodisplay(info);
    return app;
}

bool supports(GDesktopAppInfo* info, const std::string& contentType) {
    // The array belongs to `info` and ends with a null pointer; it is null itself when the entry
    // lists no types.
    const char* const* types = g_app_info_get_supported_types(asAppInfo(info));
    for (; types && *types; ++types)
        if (contentType == *types) return true;
    return false;
}

std::string withoutSuffix(std::string id) {
    // The suffix has 8 characters, so "editor.desktop" and "editor" both look up "editor".
    if (id.ends_with(".desktop")) id.resize(id.size() - 8);
    return id;
}

} // namespace

std::vector<InstalledApp> LinuxAppRegistry::handlers(const std::string& contentType) {
    std::vector<InstalledApp> result;
    for (const desktop::DesktopIdFiles& files : desktop::desktopFiles(desktop::applicationDirs())) {
        AppInfoPtr info = loadEntry(files.paths);
        // Visibility isn't checked, so an entry marked NoDisplay is still returned as a handler.
        if (!info || !supports(info.get(), contentType)) continue;
        result.push_back({files.id, text(g_desktop_app_info_get_filename(info.get())), files.id});
    }
    return result;
}

std::optional<DesktopApp> LinuxAppRegistry::find(const std::string& idOrPath) {
    const std::vector<std::string> dirs = desktop::applicationDirs();
    if (!idOrPath.empty() && idOrPath.front() == '/') {
        // The named file is loaded as it is, without the precedence and Hidden rules of loadEntry,
        // and may lie outside the applications folders.
        AppInfoPtr info(g_desktop_app_info_new_from_filename(idOrPath.c_str()));
        if (!info) return std::nullopt;
        return describe(info.get(), desktop::desktopIdOf(idOrPath, dirs));
    }
    const std::string id = withoutSuffix(idOrPath);
    // Reached for an empty argument and for ".desktop" alone.
    if (id.empty()) return std::nullopt;
    for (const desktop::DesktopIdFiles& files : desktop::desktopFiles(dirs)) {
        if (files.id != id) continue;
        AppInfoPtr info = loadEntry(files.paths);
        // Each ID occurs once in the list, so there is nothing further to search.
        if (!info) return std::nullopt;
        return describe(info.get(), id);
    }
    return std::nullopt;
}

std::vector<DesktopApp> LinuxAppRegistry::visibleApps() {
    std::vector<DesktopApp> result;
    for (const desktop::DesktopIdFiles& files : desktop::desktopFiles(desktop::applicationDirs())) {
        AppInfoPtr info = loadEntry(files.paths);
        // GIO takes NoDisplay into account here, and also OnlyShowIn and NotShowIn for the current
        // desktop.
        if (!info || !g_app_info_should_show(asAppInfo(info.get()))) continue;
        result.push_back(describe(info.get(), files.id));
    }
    // The list arrives sorted by ID and the sort is stable, so entries with equal names end up in
    // ID order.
    sortByName(result);
    return result;
}

} // namespace fw
