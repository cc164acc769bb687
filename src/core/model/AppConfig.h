#pragma once

#include "core/model/Enums.h"
#include "core/model/Uuid.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// How the browser is started for an entry: a tagged choice with one text payload
// for every case but `plain`.
struct LaunchMode {
    enum class Kind { plain, chromiumProfile, firefoxProfile, flag, firefoxProfileFolder };

    Kind kind = Kind::plain;
    // Profile directory, profile name, flag text or profile folder; empty for `plain`.
    std::string payload;

    static LaunchMode plain() { return {}; }
    static LaunchMode chromiumProfile(std::string directory) {
        return {Kind::chromiumProfile, std::move(directory)};
    }
    static LaunchMode firefoxProfile(std::string name) { return {Kind::firefoxProfile, std::move(name)}; }
    static LaunchMode flag(std::string flag) { return {Kind::flag, std::move(flag)}; }
    // A Firefox profile-group profile, by its absolute folder: profiles.ini does not list it by name.
    static LaunchMode firefoxProfileFolder(std::string path) {
        return {Kind::firefoxProfileFolder, std::move(path)};
    }

    bool operator==(const LaunchMode&) const = default;
};

struct EntryStyle {
    std::string label;
    std::string mono;
    std::string colorHex;
    std::string avatar;
    IconMode iconMode = IconMode::badge;
    std::optional<std::string> imageFile;

    bool operator==(const EntryStyle&) const = default;
};

struct Entry {
    std::string id;
    std::string bundleID;
    std::string appPath;
    std::string browserName;
    std::optional<std::string> profileName;
    BrowserFamily family = BrowserFamily::other;
    LaunchMode launchMode;
    EntryStyle style;
    EntryStyle defaultStyle;
    bool isVisible = true;
    bool isCustom = false;
    // Absent and false both mean "not removed"; false is kept and written back as written.
    std::optional<bool> removed;

    // Browser name, then " · " and the profile name when there is one.
    std::string fullName() const;
    bool isRemoved() const { return removed.value_or(false); }

    bool operator==(const Entry&) const = default;
};

struct SourceApp {
    std::string bundleID;
    std::string name;

    auto operator<=>(const SourceApp&) const = default;
};

struct Rule {
    Uuid id;
    std::string pattern;
    RuleKind kind = RuleKind::domain;
    std::string targetID;
    std::optional<SourceApp> sourceApp;
    bool isEnabled = true;

    // True when this rule applies to `url` clicked in the application `sourceBundleID`.
    bool matches(std::string_view url, const std::optional<std::string>& sourceBundleID) const;
    // The pattern to store for text typed by the user for a rule of `kind`.
    static std::string normalized(std::string_view pattern, RuleKind kind);

    bool operator==(const Rule&) const = default;
};

struct PickerAppearance {
    PickerLayout layout = PickerLayout::grid;
    IconSize size = IconSize::medium;
    std::int64_t columns = 3;
    std::int64_t rows = 3;
    bool showLabels = true;
    bool showSubtitles = true;
    bool showKeys = true;
    bool showLink = true;
    PickerPosition position = PickerPosition::cursor;
    PickerTheme theme = PickerTheme::dark;

    bool operator==(const PickerAppearance&) const = default;
};

// What happens to a link before it is opened. Both choices are off unless the user turns them on.
struct LinkOptions {
    // Open the destination behind a known link wrapper instead of the wrapper itself.
    bool openDestination = false;
    // Drop known tracking parameters (utm_*, fbclid, gclid, ...) from the link that is opened.
    bool removeTrackingParameters = false;

    bool operator==(const LinkOptions&) const = default;
};

struct AppConfig {
    std::int64_t version = 1;
    std::vector<Entry> entries;
    std::vector<Rule> rules;
    OnMatch onMatch = OnMatch::openNow;
    PickerAppearance appearance;
    // Absent in files written before these options existed; such files are written back without it.
    std::optional<LinkOptions> links;

    // The link options in force: the defaults while the file has none.
    LinkOptions linkOptions() const { return links.value_or(LinkOptions{}); }

    bool operator==(const AppConfig&) const = default;
};

// The entry with `id`, or null.
const Entry* findEntry(const AppConfig& config, std::string_view id);

// The one icon mode all non-image entries share, if there is exactly one.
std::optional<IconMode> uniformIconMode(const std::vector<Entry>& entries);
// Every non-image entry's style icon mode set to `mode`; `defaultStyle` untouched.
std::vector<Entry> settingIconMode(const std::vector<Entry>& entries, IconMode mode);
// Number shortcuts 1-9 for the first nine visible entries, keyed by entry id.
std::map<std::string, int> numberKeys(const std::vector<Entry>& entries);
// The list after the user removed `ids`: custom entries are dropped, discovered ones marked removed.
std::vector<Entry> removing(const std::vector<Entry>& entries, const std::set<std::string>& ids);

} // namespace fw
