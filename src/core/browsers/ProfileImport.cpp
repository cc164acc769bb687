/*
 * Carries a profile import from the browser's own list, or from lines the user types, to an
 * updated entry list. The commands from command() and the text from lines() share the format that
 * parse() reads: "folder | name" for Chromium, a bare name for Firefox. apply() then has the
 * catalog build entries from the parsed profiles and merges them into the existing ones.
 * forEntry() decides beforehand whether an entry's browser qualifies and supplies the application
 * and row the other steps take. No state is kept between calls.
 */
#include "core/browsers/ProfileImport.h"

#include "core/browsers/CatalogEntries.h"
#include "core/browsers/TextLines.h"

#include <algorithm>

namespace fw {

namespace {

using BrowserCatalog::Known;

// The last component of a path, ignoring trailing slashes; "/" for a path of only slashes.
std::string_view lastPathComponent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    // Without this return the search below would find the slash itself and give an empty name.
    // "/home/u/Profile 1/" gives "Profile 1".
    if (path == "/") return path;
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view withoutExtension(std::string_view name) {
    const auto dot = name.rfind('.');
    // Only the last extension goes, so "org.mozilla.firefox.desktop" becomes
    // "org.mozilla.firefox". A leading dot is part of the name, so ".hidden" stays whole.
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

// A letter, digit or underscore, then letters, digits, underscores, spaces, dots and hyphens.
bool isProfileFolder(std::string_view text) {
    const auto word = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    };
    // The strict first character rules out ".", ".." and hidden folders. The emptiness test must
    // come first, as both front() and begin() + 1 need at least one character.
    if (text.empty() || !word(text.front())) return false;
    return std::all_of(text.begin() + 1, text.end(),
                       [&](char c) { return word(c) || c == ' ' || c == '.' || c == '-'; });
}

bool isFirefoxName(std::string_view name) {
    // Firefox names are almost free text, so this mainly filters what a failed sed command prints:
    // its own "sed:" prefix, a permission error, or anything with a path in it. Otherwise a pasted
    // error would be imported as a profile.
    return !name.empty() && !name.starts_with('-') && name.find('/') == std::string_view::npos &&
           !name.starts_with("sed:") && name.find("not permitted") == std::string_view::npos;
}

template <typename Profile, typename Key>
bool listed(const std::vector<Profile>& profiles, Key key, std::string_view value) {
    // The member pointer chooses what makes a profile a duplicate: parse() passes the name for
    // Firefox and the folder for Chromium.
    return std::any_of(profiles.begin(), profiles.end(), [&](const Profile& p) { return p.*key == value; });
}

template <typename Item, typename Text> std::string joinLines(const std::vector<Item>& items, Text text) {
    std::string result;
    for (const Item& item : items) {
        if (!result.empty()) result += '\n';
        result += text(item);
    }
    return result;
}

bool belongsTo(const Entry& entry, const InstalledApp& app) { return entry.bundleID == app.bundleID; }

constexpr std::string_view unreadable =
    R"(Couldn\u0027t read this, so Terminal may need Full Disk Access. Try another option in Forkwright.)";
// The apostrophe keeps the sentence from reading as a profile folder when it is pasted back.
constexpr std::string_view unreadableOnLinux =
    R"(Couldn\u0027t read this. Check that the browser has run once for this user and that its profile folder is readable. Try another option in Forkwright.)";

// The folder is inserted as it is into a double-quoted string, of the shell for Firefox and of
// JavaScript for Chromium, so it must not contain a character that ends or escapes one.
std::string macCommand(const Known& browser, const std::string& folder) {
    if (browser.family == BrowserFamily::firefox) {
        return R"sh(sed -n 's/^Name=//p' "$HOME/Library/Application Support/)sh" + folder +
               R"sh(/profiles.ini")sh";
    }
    // When the file can't be read the script prints the message; otherwise it prints one "folder |
    // name" line for each key of info_cache.
    return R"js(osascript -l JavaScript -e 'ObjC.import("Foundation");const s=$.NSString.stringWithContentsOfFileEncodingError($.NSHomeDirectory().js+"/Library/Application Support/)js" +
           folder + R"js(/Local State",4,null).js;if(!s)")js" + std::string(unreadable) +
           R"js(";else{const p=JSON.parse(s).profile.info_cache;Object.keys(p).map(d=>d+" | "+p[d].name).join("\n")}')js";
}

std::string shellFolder(const BrowserCatalog::ProfileFolder& folder) {
    // The variables are left for the user's shell to expand, so the result must end up inside
    // double quotes. An unset or empty XDG_CONFIG_HOME falls back to .config in the home folder.
    const char* base = folder.base == BrowserCatalog::ProfileFolder::Base::home
                           ? "$HOME/"
                           : "${XDG_CONFIG_HOME:-$HOME/.config}/";
    return base + folder.path;
}

// Table folders hold no quotes, dollars or backslashes, so they are safe inside double quotes.
std::optional<std::string> linuxCommand(const Known& browser, std::string_view installID) {
    const BrowserCatalog::LinuxInstall* install = BrowserCatalog::linuxInstall(browser, installID);
    if (!install && !browser.linuxInstalls.empty()) install = &browser.linuxInstalls.front();
    if (!install || install->profileFolders.empty()) return std::nullopt;

    // Several candidates: the first folder that exists, as the browser itself picks it.
    std::string prefix;
    std::string folder = shellFolder(install->profileFolders.front());
    if (install->profileFolders.size() > 1) {
        prefix = "d=\"" + folder + "\"; ";
        for (std::size_t i = 1; i < install->profileFolders.size(); ++i) {
            // Each test looks at the current value of d, so the first existing folder wins, and
            // the last one stands when none exists. Folders A, B and C give: d="A"; [ -d "$d" ] ||
            // d="B"; [ -d "$d" ] || d="C";
            prefix += "[ -d \"$d\" ] || d=\"" + shellFolder(install->profileFolders[i]) + "\"; ";
        }
        folder = "$d";
    }

    if (browser.family == BrowserFamily::firefox) {
        return prefix + R"(sed -n 's/^Name=//p' ")" + folder + R"(/profiles.ini")";
    }
    // The exception hook replaces a traceback with one sentence, whether the file is missing,
    // isn't JSON or lacks a key, and parse() skips that sentence when it is pasted back. A profile
    // without a text name prints its folder twice, matching chromiumProfiles(). The path is passed
    // as an argument outside the single-quoted script so that the shell can expand it.
    return prefix + R"py(python3 -c 'import json,sys;sys.excepthook=lambda*a:print(")py" +
           std::string(unreadableOnLinux) +
           R"py(");p=json.load(open(sys.argv[1],encoding="utf-8"))["profile"]["info_cache"];print("\n".join(d+" | "+(v["name"] if isinstance(v,dict) and isinstance(v.get("name"),str) else d) for d,v in p.items()))' ")py" +
           folder + R"(/Local State")";
}

} // namespace

std::optional<ProfileImportTarget> ProfileImportTarget::forEntry(const Entry& entry) {
    const Known* row = BrowserCatalog::known(entry.bundleID);
    if (!row || !row->supportDirectory) return std::nullopt;
    // Other families must stop here, because parse() and lines() treat whatever isn't Firefox as
    // Chromium.
    if (row->family != BrowserFamily::chromium && row->family != BrowserFamily::firefox) return std::nullopt;
    InstalledApp app{entry.bundleID, entry.appPath,
                     std::string(withoutExtension(lastPathComponent(entry.appPath)))};
    return ProfileImportTarget{std::move(app), *row};
}

namespace ProfileImport {

// A single parse() call fills only one of the two lists, so for its result the names come in input
// order.
std::vector<std::string> Parsed::names() const {
    std::vector<std::string> result;
    for (const ChromiumProfile& profile : chromium) result.push_back(profile.name);
    for (const FirefoxProfile& profile : firefox) result.push_back(profile.name);
    return result;
}

std::string manualSource(const Known& browser) {
    if (browser.family == BrowserFamily::firefox) return "about:profiles";
    // These are the catalog row's own IDs, not the desktop ID of an install, so the page is the
    // same on every system. Chromium browsers not listed here get Chrome's address.
    if (browser.bundleID == "com.brave.Browser") return "brave://version";
    if (browser.bundleID == "com.microsoft.edgemac") return "edge://version";
    if (browser.bundleID == "com.vivaldi.Vivaldi") return "vivaldi://version";
    return "chrome://version";
}

std::optional<std::string> command(const Known& browser, std::string_view installID, HostOS os) {
    // This applies to both systems: a row without a support directory gets no command even if it
    // lists Linux installs.
    if (!browser.supportDirectory) return std::nullopt;
    if (os == HostOS::macOS) return macCommand(browser, *browser.supportDirectory);
    return linuxCommand(browser, installID);
}

std::string lines(std::string_view fileBytes, const Known& browser) {
    if (browser.family == BrowserFamily::firefox) {
        // The INI reader copies bytes as they stand, so the text is repaired first. The JSON
        // parser checks UTF-8 itself, and input it rejects gives an empty list.
        return joinLines(BrowserCatalog::firefoxProfiles(repairedUtf8(fileBytes)),
                         [](const FirefoxProfile& p) { return p.name; });
    }
    return joinLines(BrowserCatalog::chromiumProfiles(fileBytes),
                     [](const ChromiumProfile& p) { return p.directory + " | " + p.name; });
}

Parsed parse(std::string_view text, BrowserFamily family) {
    constexpr std::string_view separator = " | ";
    Parsed parsed;
    for (std::string_view raw : splitLines(text)) {
        const std::string_view line = trimHorizontal(raw);
        if (line.empty()) continue;
        // Only the first separator splits, so "Profile 1 | Work | Home" is the folder "Profile 1"
        // with the name "Work | Home". Without a separator the whole line becomes the head.
        const auto split = line.find(separator);
        std::string_view head = trimHorizontal(line.substr(0, split));
        const std::string_view tail = split == std::string_view::npos
                                          ? std::string_view()
                                          : trimHorizontal(line.substr(split + separator.size()));

        bool accepted = false;
        if (family == BrowserFamily::firefox) {
            accepted = isFirefoxName(head) && !listed(parsed.firefox, &FirefoxProfile::name, head);
            // Typed names carry no default mark, so the first accepted one becomes the default.
            // This agrees with lines(), which puts the file's default profile first when there is
            // one. Text after a bar is ignored for Firefox.
            if (accepted) parsed.firefox.push_back({std::string(head), parsed.firefox.empty()});
        } else {
            // A pasted absolute profile path counts by its folder.
            if (head.starts_with('/')) head = lastPathComponent(head);
            // Duplicates are looked for after a path has been cut to its folder, so "/x/Profile 1"
            // is refused when "Profile 1" was already taken. Two folders may share a display name.
            accepted = isProfileFolder(head) && !listed(parsed.chromium, &ChromiumProfile::directory, head);
            if (accepted)
                parsed.chromium.push_back({std::string(head), std::string(tail.empty() ? head : tail)});
        }
        // Duplicates land here as well as malformed lines. The whole trimmed line is kept, so the
        // user can recognise what was typed.
        if (!accepted) parsed.skipped.emplace_back(line);
    }
    return parsed;
}

std::vector<Entry> apply(const Parsed& parsed, const InstalledApp& app, const std::vector<Entry>& existing,
                         const std::set<std::string>& referenced) {
    const std::vector<Entry> scanned = BrowserCatalog::entries(app, parsed.chromium, parsed.firefox);

    // The existing entries of other applications are offered again unchanged, so merge() sees a
    // complete list and not one from which every other browser is absent.
    std::vector<Entry> offered;
    std::copy_if(existing.begin(), existing.end(), std::back_inserter(offered),
                 [&](const Entry& e) { return !belongsTo(e, app); });
    offered.insert(offered.end(), scanned.begin(), scanned.end());
    std::vector<Entry> items = BrowserCatalog::merge(existing, offered, referenced, {});

    // New entries of the app go where its entries were.
    std::set<std::string_view> existingIDs;
    // The set holds views into the ids of `existing`, which stays untouched; moving entries out of
    // `items` below doesn't disturb them.
    for (const Entry& entry : existing) existingIDs.insert(entry.id);
    std::vector<Entry> fresh;
    std::vector<Entry> kept;
    // Separates entries the import has added from all others, keeping the order within each group.
    for (Entry& entry : items) {
        (belongsTo(entry, app) && !existingIDs.contains(entry.id) ? fresh : kept).push_back(std::move(entry));
    }
    items = std::move(kept);
    const auto first =
        std::find_if(existing.begin(), existing.end(), [&](const Entry& e) { return belongsTo(e, app); });
    // The position is counted in `existing`, but `items` can be shorter after the merge, hence the
    // bounds check below. With A, B1, C existing and B2 new for B1's application, the index is 1
    // and the result is A, B2, B1, C. An application without earlier entries has its new ones
    // appended.
    const auto index = static_cast<std::size_t>(first - existing.begin());
    const auto at = first == existing.end() || index > items.size()
                        ? items.end()
                        : items.begin() + static_cast<std::ptrdiff_t>(index);
    items.insert(at, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));

    for (const Entry& scan : scanned) {
        if (!BrowserCatalog::isProfileEntry(scan)) continue;
        const auto found =
            std::find_if(items.begin(), items.end(), [&](const Entry& e) { return e.id == scan.id; });
        // A scanned profile that merge() left out is not added back here.
        if (found == items.end()) continue;
        // The comparison must come before the default is replaced: a style equal to the old
        // default follows the new one, while a style the user changed stays. In the other order an
        // untouched style would look customised.
        if (found->style == found->defaultStyle) found->style = scan.style;
        found->defaultStyle = scan.style;
        found->profileName = scan.profileName;
        // An import can reveal a hidden entry but never hides a visible one.
        found->isVisible = found->isVisible || scan.isVisible;
    }
    return items;
}

} // namespace ProfileImport

} // namespace fw
