#include "core/config/ConfigJson.h"
#include "core/config/JsonTextWriter.h"
#include "core/config/LaunchModeForm.h"

#include <algorithm>

namespace fw {

namespace {

using json = nlohmann::json;

// Builds a json value from the same calls JsonTextWriter takes, so one description of each record serves
// both the file text and toJson.
class JsonBuilder {
public:
    void beginObject() { stack_.push_back(json::object()); }
    void endObject() { finish(); }
    void beginArray() { stack_.push_back(json::array()); }
    void endArray() { finish(); }
    void key(std::string_view name) { keys_.emplace_back(name); }
    template <typename Value> void value(const Value& value) { add(json(value)); }

    json take() { return std::move(result_); }

private:
    void finish() {
        json done = std::move(stack_.back());
        stack_.pop_back();
        add(std::move(done));
    }
    void add(json value) {
        if (stack_.empty()) {
            result_ = std::move(value);
        } else if (stack_.back().is_array()) {
            stack_.back().push_back(std::move(value));
        } else {
            stack_.back()[keys_.back()] = std::move(value);
            keys_.pop_back();
        }
    }

    std::vector<json> stack_;
    std::vector<std::string> keys_;
    json result_;
};

template <typename Out, typename Value> void member(Out& out, std::string_view name, const Value& value) {
    out.key(name);
    out.value(value);
}

// Each record lists its members in byte order of their names, the order the file has.

template <typename Out> void write(Out& out, const LaunchMode& mode) {
    const LaunchModeForm& form = launchModeForm(mode.kind);
    out.beginObject();
    out.key(form.name);
    out.beginObject();
    if (!form.payloadMember.empty()) member(out, form.payloadMember, mode.payload);
    out.endObject();
    out.endObject();
}

template <typename Out> void write(Out& out, const EntryStyle& style) {
    out.beginObject();
    member(out, "avatar", style.avatar);
    member(out, "colorHex", style.colorHex);
    member(out, "iconMode", storedString(style.iconMode));
    if (style.imageFile) member(out, "imageFile", *style.imageFile);
    member(out, "label", style.label);
    member(out, "mono", style.mono);
    out.endObject();
}

template <typename Out> void write(Out& out, const Entry& entry) {
    out.beginObject();
    member(out, "appPath", entry.appPath);
    member(out, "browserName", entry.browserName);
    member(out, "bundleID", entry.bundleID);
    out.key("defaultStyle");
    write(out, entry.defaultStyle);
    member(out, "family", storedString(entry.family));
    member(out, "id", entry.id);
    member(out, "isCustom", entry.isCustom);
    member(out, "isVisible", entry.isVisible);
    out.key("launchMode");
    write(out, entry.launchMode);
    if (entry.profileName) member(out, "profileName", *entry.profileName);
    if (entry.removed) member(out, "removed", *entry.removed);
    out.key("style");
    write(out, entry.style);
    out.endObject();
}

template <typename Out> void write(Out& out, const Rule& rule) {
    out.beginObject();
    member(out, "id", rule.id.toString());
    member(out, "isEnabled", rule.isEnabled);
    member(out, "kind", storedString(rule.kind));
    member(out, "pattern", rule.pattern);
    if (rule.sourceApp) {
        out.key("sourceApp");
        out.beginObject();
        member(out, "bundleID", rule.sourceApp->bundleID);
        member(out, "name", rule.sourceApp->name);
        out.endObject();
    }
    member(out, "targetID", rule.targetID);
    out.endObject();
}

template <typename Out> void write(Out& out, const PickerAppearance& appearance) {
    out.beginObject();
    member(out, "columns", appearance.columns);
    member(out, "layout", storedString(appearance.layout));
    member(out, "position", storedString(appearance.position));
    member(out, "rows", appearance.rows);
    member(out, "showKeys", appearance.showKeys);
    member(out, "showLabels", appearance.showLabels);
    member(out, "showLink", appearance.showLink);
    member(out, "showSubtitles", appearance.showSubtitles);
    member(out, "size", storedString(appearance.size));
    member(out, "theme", storedString(appearance.theme));
    out.endObject();
}

template <typename Out> void write(Out& out, const LinkOptions& options) {
    out.beginObject();
    member(out, "openDestination", options.openDestination);
    member(out, "removeTrackingParameters", options.removeTrackingParameters);
    out.endObject();
}

template <typename Out> void write(Out& out, const AppConfig& config) {
    out.beginObject();
    out.key("appearance");
    write(out, config.appearance);
    out.key("entries");
    out.beginArray();
    for (const Entry& entry : config.entries) write(out, entry);
    out.endArray();
    if (config.links) {
        out.key("links");
        write(out, *config.links);
    }
    member(out, "onMatch", storedString(config.onMatch));
    out.key("rules");
    out.beginArray();
    for (const Rule& rule : config.rules) write(out, rule);
    out.endArray();
    member(out, "version", config.version);
    out.endObject();
}

template <typename Record> json build(const Record& record) {
    JsonBuilder builder;
    write(builder, record);
    return builder.take();
}

} // namespace

json toJson(const Entry& entry) { return build(entry); }
json toJson(const Rule& rule) { return build(rule); }
json toJson(const AppConfig& config) { return build(config); }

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

// Streamed rather than built as a json value first: the file is rewritten after every change.
std::string writeConfig(const AppConfig& config) {
    JsonTextWriter writer;
    write(writer, config);
    return writer.take() + "\n";
}

} // namespace fw
