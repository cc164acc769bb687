/*
 * Turns the contents of browsers' profile files into profile lists. It opens no files itself: text
 * is passed in, and questions about the disk go through the caller's callbacks. Chromium's list is
 * JSON, while the Firefox readers share one small INI parser. Input that can't be used gives a
 * shorter or empty list instead of an error. withGroupProfiles() extends a list such as
 * firefoxProfiles() returns, and needs the folders of those same profiles to recognise repeats.
 */
#include "core/browsers/ProfileReaders.h"

#include "core/browsers/TextLines.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace fw::BrowserCatalog {

namespace {

// The transparent comparator lets value() search with a string_view without building a string.
struct IniSection {
    std::string name;
    std::map<std::string, std::string, std::less<>> values;

    // The pointer leads into this section's map, so the section must outlive it. Null means the
    // key is absent, which differs from a key with an empty value.
    const std::string* value(std::string_view key) const {
        auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    }
};

std::vector<IniSection> iniSections(std::string_view text) {
    std::vector<IniSection> sections;
    for (std::string_view raw : splitLines(text)) {
        const std::string_view line = trimHorizontal(raw);
        // The length is tested first because front() and back() need a character and blank lines
        // reach this point. "[]" passes and opens a section with an empty name.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            sections.push_back({std::string(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        const auto equals = line.find('=');
        // Keys ahead of the first header belong to no section and are dropped, which also keeps
        // back() below from running on an empty vector.
        if (equals == std::string_view::npos || sections.empty()) continue;
        // The line is cut at its first equals sign, so a value may contain more of them. A
        // repeated key keeps its last value, while a repeated header opens a separate section.
        sections.back().values.insert_or_assign(std::string(line.substr(0, equals)),
                                                std::string(line.substr(equals + 1)));
    }
    return sections;
}

// `path` made absolute against `base` and written in one canonical form, for comparing folders.
std::string absoluteFolder(std::string_view base, std::string_view path) {
    // Works on the text alone, without resolving links or touching the disk. Base "/h/f" and path
    // "../p/" join to "/h/f/../p/", normalise to "/h/p/" and end as "/h/p"; without the last step
    // the same folder could compare as different.
    std::filesystem::path folder(path);
    if (folder.is_relative()) folder = std::filesystem::path(base) / folder;
    std::string text = folder.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Accepts only a name that stays within one folder: no separator, no "." or "..", and no NUL that
// would cut it short in a C call.
bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace

std::vector<ChromiumProfile> chromiumProfiles(std::string_view localState) {
    // The last argument turns exceptions off, so malformed JSON yields a discarded value that
    // fails the object test below.
    const auto root = nlohmann::json::parse(localState, nullptr, false);
    if (!root.is_object()) return {};
    const auto profile = root.find("profile");
    if (profile == root.end() || !profile->is_object()) return {};
    const auto cache = profile->find("info_cache");
    if (cache == profile->end() || !cache->is_object()) return {};

    std::vector<ChromiumProfile> profiles;
    for (const auto& [directory, value] : cache->items()) {
        // The folder name stands in when the profile has no text name, so no folder in the cache
        // is lost.
        std::string name = directory;
        if (value.is_object()) {
            const auto found = value.find("name");
            if (found != value.end() && found->is_string()) name = found->get<std::string>();
        }
        profiles.push_back({directory, std::move(name)});
    }
    std::stable_sort(profiles.begin(), profiles.end(),
                     [](const ChromiumProfile& a, const ChromiumProfile& b) {
                         const bool aDefault = a.directory == "Default";
                         const bool bDefault = b.directory == "Default";
                         // "Default" goes ahead of every other folder. Comparing it with itself
                         // must give false, or the sort would lack the strict order it requires.
                         if (aDefault || bDefault) return aDefault && !bDefault;
                         return finderLess(a.directory, b.directory);
                     });
    return profiles;
}

std::vector<FirefoxProfile> firefoxProfiles(std::string_view ini) {
    const std::vector<IniSection> sections = iniSections(ini);

    // An Install section names its default profile by path, so these values are matched against
    // Path, not Name.
    std::set<std::string, std::less<>> installDefaults;
    for (const IniSection& section : sections) {
        if (!section.name.starts_with("Install")) continue;
        if (const std::string* value = section.value("Default")) installDefaults.insert(*value);
    }

    std::vector<FirefoxProfile> profiles;
    for (const IniSection& section : sections) {
        if (!section.name.starts_with("Profile")) continue;
        const std::string* name = section.value("Name");
        if (!name) continue;
        bool isDefault = false;
        // Once any Install section names a default, the older Default=1 flags are ignored. With
        // Default=p/b under Install, a profile at p/a flagged 1 is not the default and the one at
        // p/b is.
        if (!installDefaults.empty()) {
            const std::string* path = section.value("Path");
            isDefault = path && installDefaults.contains(*path);
        } else {
            const std::string* flag = section.value("Default");
            isDefault = flag && *flag == "1";
        }
        profiles.push_back({*name, isDefault});
    }
    // Several installs can each have a default, so more than one profile may move to the front;
    // file order is kept within both groups.
    std::stable_partition(profiles.begin(), profiles.end(),
                          [](const FirefoxProfile& p) { return p.isDefault; });
    return profiles;
}

std::vector<std::string> firefoxStoreIDs(std::string_view ini) {
    std::vector<std::string> ids;
    for (const IniSection& section : iniSections(ini)) {
        const std::string* id = section.value("StoreID");
        if (!id || !isPlainFileName(*id)) continue;
        // A linear search keeps the ids in file order, which a set would lose.
        if (std::find(ids.begin(), ids.end(), *id) == ids.end()) ids.push_back(*id);
    }
    return ids;
}

std::vector<std::string> firefoxProfileFolders(std::string_view ini, std::string_view firefoxFolder) {
    std::vector<std::string> folders;
    for (const IniSection& section : iniSections(ini)) {
        if (!section.name.starts_with("Profile")) continue;
        const std::string* path = section.value("Path");
        // Sections without a path are passed over and file order is kept, so the result doesn't
        // line up by index with firefoxProfiles().
        if (!path || path->empty()) continue;
        const std::string* relative = section.value("IsRelative");
        // Only an explicit "0" marks the path as absolute; a missing or different value resolves
        // it against the Firefox folder.
        folders.push_back(relative && *relative == "0" ? absoluteFolder("/", *path)
                                                       : absoluteFolder(firefoxFolder, *path));
    }
    return folders;
}

std::vector<FirefoxProfile> withGroupProfiles(std::vector<FirefoxProfile> listed,
                                              const std::vector<std::string>& listedFolders,
                                              const std::vector<FirefoxGroupProfile>& rows,
                                              std::string_view firefoxFolder,
                                              const std::function<bool(const std::string&)>& folderExists) {
    // Both sets grow as rows are accepted, so of two rows with the same name or folder the first
    // one that qualifies wins.
    std::set<std::string, std::less<>> names;
    for (const FirefoxProfile& profile : listed) names.insert(profile.name);
    std::set<std::string, std::less<>> folders(listedFolders.begin(), listedFolders.end());
    for (const FirefoxGroupProfile& row : rows) {
        if (row.name.empty() || row.path.empty() || names.contains(row.name)) continue;
        std::string folder = absoluteFolder(firefoxFolder, row.path);
        // The disk is asked last, and only about folders not yet listed.
        if (folders.contains(folder) || !folderExists(folder)) continue;
        names.insert(row.name);
        folders.insert(folder);
        // Group profiles are never marked default. The folder is moved only now, after the set has
        // taken its copy.
        listed.push_back({row.name, false, std::move(folder)});
    }
    return listed;
}

std::vector<ChromiumProfile> detectedChromiumProfiles(const std::function<bool(const std::string&)>& exists) {
    std::vector<std::string> candidates{"Default"};
    // All fifty numbers are tried, since the numbering can have gaps: with only "Profile 3"
    // present, stopping at the first miss would find nothing.
    for (int number = 1; number <= 50; ++number) candidates.push_back("Profile " + std::to_string(number));

    std::vector<ChromiumProfile> profiles;
    for (const std::string& candidate : candidates) {
        // The callback receives a path relative to the browser's profile root, such as "Profile
        // 3/Preferences". The file's contents aren't read, so the folder also serves as the name.
        if (exists(candidate + "/Preferences")) profiles.push_back({candidate, candidate});
    }
    return profiles;
}

} // namespace fw::BrowserCatalog
