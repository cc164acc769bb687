/*
 * Turns the bytes of a configuration into an AppConfig, or into a message naming the place of the
 * first problem met. `readConfig` parses the bytes, then `readAppConfig` walks the document; each
 * record reader fetches members by name through `Members`, which passes them to converters that
 * check the type. A `Path` travels down beside the value. A mismatch goes through `fail`, whose
 * exception unwinds the whole walk back to `readConfig`, so a half-read configuration is never
 * returned. Members that no reader asks for are ignored.
 */
#include "core/config/ConfigJson.h"
#include "core/config/LaunchModeForm.h"
#include "core/text/Printable.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace fw {

namespace {

using json = nlohmann::json;

// Where a value sits in the document: a chain of frames on the stack, spelled out only when a read
// fails, so a successful read builds no path strings.
struct Path {
    // Null only for the root. Frames point at their parents without owning them, so a parent must
    // outlive the frames made from it; the readers keep each one on the stack while deeper readers
    // run.
    const Path* parent = nullptr;
    std::string_view name; // member name; unused for an array element
    std::size_t index = 0;
    bool isElement = false;

    Path member(std::string_view memberName) const { return {this, memberName, 0, false}; }
    Path element(std::size_t i) const { return {this, {}, i, true}; }

    // Recurses up to the root and adds names on the way back. The root's own text appears only
    // when it is the failing place itself, and the first name gets no dot: rules, element 0,
    // sourceApp, name gives "rules[0].sourceApp.name".
    std::string toString() const {
        if (!parent) return "(document)";
        std::string text = parent->parent ? parent->toString() : std::string();
        if (isElement) return text + "[" + std::to_string(index) + "]";
        return text.empty() ? std::string(name) : text + "." + std::string(name);
    }
};

// Thrown by `fail` and caught in `readConfig`. It does not derive from `std::exception`, so a
// handler for that type would not catch it.
struct ReadFailure {
    std::string message;
};

[[noreturn]] void fail(const Path& at, const std::string& why) {
    throw ReadFailure{at.toString() + ": " + why};
}

// A value from the file quoted for a message: JSON-escaped so control characters cannot reach a
// terminal, and cut short so a huge value does not flood it.
std::string quoted(const std::string& text) {
    constexpr std::size_t limit = 64;
    std::string shown = text;
    if (shown.size() > limit) {
        // Moves back over continuation bytes (10xxxxxx) to the start of a character, so none is
        // split. With a three-byte character at bytes 63 to 65, `cut` goes from 64 to 63 and the
        // character is dropped whole.
        std::size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
        shown = shown.substr(0, cut) + "...";
    }
    // The dump also adds the quotation marks; `replace` makes it write U+FFFD for invalid UTF-8
    // instead of throwing.
    return json(shown).dump(-1, ' ', false, json::error_handler_t::replace);
}

[[noreturn]] void failType(const Path& at, const char* expected, const json& found) {
    fail(at, std::string("expected ") + expected + ", found " + found.type_name());
}

// The last frame of `at` supplies the name, so the lookup and the message cannot disagree.
// `object` must already be known to be an object, because `find` on another type reports no match
// and would look like a missing member. A null member counts as present and fails later in the
// type check.
const json& required(const json& object, const Path& at) {
    const auto it = object.find(at.name);
    if (it == object.end()) fail(at, "missing member");
    return *it;
}

// Absent and null both read as absent.
const json* optional(const json& object, const Path& at) {
    const auto it = object.find(at.name);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

const json& asObject(const json& value, const Path& at) {
    if (!value.is_object()) failType(at, "object", value);
    return value;
}

const json& asArray(const json& value, const Path& at) {
    if (!value.is_array()) failType(at, "array", value);
    return value;
}

std::string asText(const json& value, const Path& at) {
    if (!value.is_string()) failType(at, "string", value);
    return value.get_ref<const std::string&>();
}

bool asBool(const json& value, const Path& at) {
    if (!value.is_boolean()) failType(at, "boolean", value);
    return value.get<bool>();
}

// Any JSON number with an integral value that fits in 64 bits: 3, -3, 3.0 and 3e2 read; 3.5 does not.
std::int64_t asInteger(const json& value, const Path& at) {
    // Must come before the signed test: the parser stores non-negative integers as unsigned, and
    // `is_number_integer` is true for those too. Without the range check 9223372036854775808 would
    // turn negative.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            fail(at, "integer out of range");
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    // Integer literals too large for 64 bits are also parsed as doubles, so they arrive here and
    // fail the range check.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::trunc(number) != number) fail(at, "expected integer, found fraction");
        // The bounds are uneven because -2^63 fits in 64 bits and 2^63 does not; both are exact as
        // doubles. The check has to precede the cast, which is undefined for values out of range.
        if (number < -0x1p63 || number >= 0x1p63) fail(at, "integer out of range");
        return static_cast<std::int64_t>(number);
    }
    failType(at, "integer", value);
}

template <typename Enum> Enum asEnum(const json& value, const Path& at) {
    const std::string text = asText(value, at);
    const std::optional<Enum> parsed = parseStored<Enum>(text);
    if (!parsed) fail(at, "unknown value " + quoted(text));
    return *parsed;
}

Uuid asUuid(const json& value, const Path& at) {
    const std::string text = asText(value, at);
    const std::optional<Uuid> parsed = Uuid::parse(text);
    if (!parsed) fail(at, "malformed UUID " + quoted(text));
    return *parsed;
}

// Reads the members of one JSON object by name.
class Members {
public:
    // Checks the type once, so the accessors can look members up directly. Both arguments are kept
    // by reference and must outlive this object.
    Members(const json& value, const Path& at)
        : object_(asObject(value, at))
        , path_(at) {}

    std::string text(std::string_view name) const {
        const Path at = path_.member(name);
        return asText(required(object_, at), at);
    }
    bool boolean(std::string_view name) const {
        const Path at = path_.member(name);
        return asBool(required(object_, at), at);
    }
    std::int64_t integer(std::string_view name) const {
        const Path at = path_.member(name);
        return asInteger(required(object_, at), at);
    }
    template <typename Enum> Enum enumeration(std::string_view name) const {
        const Path at = path_.member(name);
        return asEnum<Enum>(required(object_, at), at);
    }
    Uuid uuid(std::string_view name) const {
        const Path at = path_.member(name);
        return asUuid(required(object_, at), at);
    }
    // Only absence and null give no value; a present member of the wrong type still fails the
    // read. The other optional accessors work the same way.
    std::optional<std::string> optionalText(std::string_view name) const {
        const Path at = path_.member(name);
        if (const json* value = optional(object_, at)) return asText(*value, at);
        return std::nullopt;
    }
    std::optional<bool> optionalBool(std::string_view name) const {
        const Path at = path_.member(name);
        if (const json* value = optional(object_, at)) return asBool(*value, at);
        return std::nullopt;
    }
    // Hands the member and its path to `read`, e.g. for a nested record.
    template <typename Read> auto nested(std::string_view name, Read read) const {
        // Lives until `read` returns, so the `Members` and deeper paths built in there may refer
        // to it.
        const Path at = path_.member(name);
        return read(required(object_, at), at);
    }
    template <typename Read>
    std::optional<std::invoke_result_t<Read, const json&, const Path&>> optionalNested(std::string_view name,
                                                                                       Read read) const {
        const Path at = path_.member(name);
        if (const json* value = optional(object_, at)) return read(*value, at);
        return std::nullopt;
    }

private:
    const json& object_;
    const Path& path_;
};

// `T` cannot be deduced and is named by the caller. Each element gets a path with its own index,
// so a fault in the third one is reported under "[2]". An empty array gives an empty list.
template <typename T, typename Read> std::vector<T> readList(const json& value, const Path& at, Read read) {
    const json& array = asArray(value, at);
    std::vector<T> list;
    list.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) list.push_back(read(array[i], at.element(i)));
    return list;
}

// Exactly one known case member must be present; other members are ignored.
LaunchMode readLaunchMode(const json& value, const Path& at) {
    const json& object = asObject(value, at);
    const LaunchModeForm* found = nullptr;
    int count = 0;
    for (const LaunchModeForm& candidate : launchModeForms) {
        if (object.contains(candidate.name)) {
            found = &candidate;
            ++count;
        }
    }
    // An object with only unknown names counts 0 and fails just like one with two known cases.
    // Past this line `found` is not null.
    if (count != 1) fail(at, "Invalid number of keys found, expected one.");
    const Path caseAt = at.member(found->name);
    // Built even for a mode without a payload, so the case member's value has to be an object,
    // such as {}, in every mode.
    const Members payload(object.at(found->name), caseAt);
    if (found->payloadMember.empty()) return LaunchMode::plain();
    return LaunchMode{found->kind, payload.text(found->payloadMember)};
}

EntryStyle readStyle(const json& value, const Path& at) {
    const Members m(value, at);
    EntryStyle style;
    style.avatar = m.text("avatar");
    style.colorHex = m.text("colorHex");
    style.iconMode = m.enumeration<IconMode>("iconMode");
    style.imageFile = m.optionalText("imageFile");
    style.label = m.text("label");
    style.mono = m.text("mono");
    return style;
}

// Members are asked for in order of their names, so when several are bad the one reported is the
// first in that order, not the first in the file.
Entry readEntry(const json& value, const Path& at) {
    const Members m(value, at);
    Entry entry;
    entry.appPath = m.text("appPath");
    entry.browserName = m.text("browserName");
    entry.bundleID = m.text("bundleID");
    entry.defaultStyle = m.nested("defaultStyle", readStyle);
    entry.family = m.enumeration<BrowserFamily>("family");
    entry.id = m.text("id");
    entry.isCustom = m.boolean("isCustom");
    entry.isVisible = m.boolean("isVisible");
    entry.launchMode = m.nested("launchMode", readLaunchMode);
    entry.profileName = m.optionalText("profileName");
    // Absent is kept apart from false, so writing the entry again leaves the member out rather
    // than adding it.
    entry.removed = m.optionalBool("removed");
    entry.style = m.nested("style", readStyle);
    return entry;
}

SourceApp readSourceApp(const json& value, const Path& at) {
    const Members m(value, at);
    // Values are matched to the fields by position, and braces evaluate left to right, so a bad
    // bundleID is reported before a bad name.
    return SourceApp{m.text("bundleID"), m.text("name")};
}

Rule readRule(const json& value, const Path& at) {
    const Members m(value, at);
    Rule rule;
    rule.id = m.uuid("id");
    rule.isEnabled = m.boolean("isEnabled");
    rule.kind = m.enumeration<RuleKind>("kind");
    rule.pattern = m.text("pattern");
    rule.sourceApp = m.optionalNested("sourceApp", readSourceApp);
    rule.targetID = m.text("targetID");
    return rule;
}

PickerAppearance readAppearance(const json& value, const Path& at) {
    const Members m(value, at);
    PickerAppearance appearance;
    appearance.columns = m.integer("columns");
    appearance.layout = m.enumeration<PickerLayout>("layout");
    appearance.position = m.enumeration<PickerPosition>("position");
    appearance.rows = m.integer("rows");
    appearance.showKeys = m.boolean("showKeys");
    appearance.showLabels = m.boolean("showLabels");
    appearance.showLink = m.boolean("showLink");
    appearance.showSubtitles = m.boolean("showSubtitles");
    appearance.size = m.enumeration<IconSize>("size");
    appearance.theme = m.enumeration<PickerTheme>("theme");
    return appearance;
}

LinkOptions readLinkOptions(const json& value, const Path& at) {
    const Members m(value, at);
    LinkOptions options;
    options.openDestination = m.boolean("openDestination");
    options.removeTrackingParameters = m.boolean("removeTrackingParameters");
    return options;
}

AppConfig readAppConfig(const json& value, const Path& at) {
    const Members m(value, at);
    AppConfig config;
    config.appearance = m.nested("appearance", readAppearance);
    // The lambda fixes the element type and reader, giving `nested` the two-argument callable it
    // expects.
    config.entries =
        m.nested("entries", [](const json& v, const Path& p) { return readList<Entry>(v, p, readEntry); });
    // A file without this member still reads, leaving `links` empty.
    config.links = m.optionalNested("links", readLinkOptions);
    config.onMatch = m.enumeration<OnMatch>("onMatch");
    config.rules =
        m.nested("rules", [](const json& v, const Path& p) { return readList<Rule>(v, p, readRule); });
    config.version = m.integer("version");
    return config;
}

// The parser's message without the library's "[json.exception...] " prefix. It quotes what it
// last read, which may be any bytes of the file.
std::string parserMessage(const json::exception& error) {
    std::string message = error.what();
    if (!message.empty() && message.front() == '[') {
        // The first "] " ends the prefix; a message without one is kept whole.
        const std::size_t end = message.find("] ");
        if (end != std::string::npos) message.erase(0, end + 2);
    }
    return printable(message);
}

} // namespace

ConfigReadResult readConfig(std::string_view bytes) {
    const Path root;
    json document;
    // Parsing has its own handler because its errors carry no member path and are reported against
    // the whole document. Empty input ends here too, as a parse error.
    try {
        document = json::parse(bytes.begin(), bytes.end());
    } catch (const json::exception& error) {
        return {std::nullopt, root.toString() + ": not JSON: " + parserMessage(error)};
    }
    try {
        return {readAppConfig(document, root), {}};
    } catch (const ReadFailure& failure) {
        return {std::nullopt, failure.message};
    }
}

} // namespace fw
