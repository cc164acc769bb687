#include "core/config/ConfigJson.h"

#include <algorithm>

namespace fw {

namespace {

using json = nlohmann::json;

json toJson(const LaunchMode& mode) {
    json payload = json::object();
    const char* name = "plain";
    switch (mode.kind) {
    case LaunchMode::Kind::plain:
        break;
    case LaunchMode::Kind::chromiumProfile:
        name = "chromiumProfile";
        payload["directory"] = mode.payload;
        break;
    case LaunchMode::Kind::firefoxProfile:
        name = "firefoxProfile";
        payload["name"] = mode.payload;
        break;
    case LaunchMode::Kind::flag:
        name = "flag";
        payload["_0"] = mode.payload;
        break;
    }
    json object = json::object();
    object[name] = std::move(payload);
    return object;
}

json toJson(const EntryStyle& style) {
    json object = json::object();
    object["avatar"] = style.avatar;
    object["colorHex"] = style.colorHex;
    object["iconMode"] = storedString(style.iconMode);
    if (style.imageFile) object["imageFile"] = *style.imageFile;
    object["label"] = style.label;
    object["mono"] = style.mono;
    return object;
}

json toJson(const PickerAppearance& appearance) {
    json object = json::object();
    object["columns"] = appearance.columns;
    object["layout"] = storedString(appearance.layout);
    object["position"] = storedString(appearance.position);
    object["rows"] = appearance.rows;
    object["showKeys"] = appearance.showKeys;
    object["showLabels"] = appearance.showLabels;
    object["showLink"] = appearance.showLink;
    object["showSubtitles"] = appearance.showSubtitles;
    object["size"] = storedString(appearance.size);
    object["theme"] = storedString(appearance.theme);
    return object;
}

} // namespace

json toJson(const Entry& entry) {
    json object = json::object();
    object["appPath"] = entry.appPath;
    object["browserName"] = entry.browserName;
    object["bundleID"] = entry.bundleID;
    object["defaultStyle"] = toJson(entry.defaultStyle);
    object["family"] = storedString(entry.family);
    object["id"] = entry.id;
    object["isCustom"] = entry.isCustom;
    object["isVisible"] = entry.isVisible;
    object["launchMode"] = toJson(entry.launchMode);
    if (entry.profileName) object["profileName"] = *entry.profileName;
    if (entry.removed) object["removed"] = *entry.removed;
    object["style"] = toJson(entry.style);
    return object;
}

json toJson(const Rule& rule) {
    json object = json::object();
    object["id"] = rule.id.toString();
    object["isEnabled"] = rule.isEnabled;
    object["kind"] = storedString(rule.kind);
    object["pattern"] = rule.pattern;
    if (rule.sourceApp)
        object["sourceApp"] = {{"bundleID", rule.sourceApp->bundleID}, {"name", rule.sourceApp->name}};
    object["targetID"] = rule.targetID;
    return object;
}

json toJson(const AppConfig& config) {
    json entries = json::array();
    for (const Entry& entry : config.entries) entries.push_back(toJson(entry));
    json rules = json::array();
    for (const Rule& rule : config.rules) rules.push_back(toJson(rule));

    json object = json::object();
    object["appearance"] = toJson(config.appearance);
    object["entries"] = std::move(entries);
    object["onMatch"] = storedString(config.onMatch);
    object["rules"] = std::move(rules);
    object["version"] = config.version;
    return object;
}

// Object members come out in byte order of their names because json keeps them in a std::map.
// Bytes that are not valid UTF-8 are written as U+FFFD, so writing never fails. A "/" can only occur
// inside a string of the output (keys included), never in a number or a literal, and no UTF-8 sequence
// contains the byte 0x2F; so escaping every "/" byte afterwards escapes exactly the slashes of the strings.
std::string dumpJson(const json& value) {
    const std::string text = value.dump(2, ' ', false, json::error_handler_t::replace);
    const auto slashes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '/'));
    if (slashes == 0) return text;
    std::string escaped;
    escaped.reserve(text.size() + slashes);
    for (const char c : text) {
        if (c == '/') escaped.push_back('\\');
        escaped.push_back(c);
    }
    return escaped;
}

std::string writeConfig(const AppConfig& config) { return dumpJson(toJson(config)) + "\n"; }

} // namespace fw
