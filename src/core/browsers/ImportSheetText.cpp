/*
 * Builds the wording of the import sheet from a catalog row, with one main choice throughout:
 * Firefox family or anything else. The file prompts and the message for a file without profiles
 * take the file name from listFile(), so they can't disagree about it. The lines the user types
 * come back through result(), which reports what ProfileImport::parse() made of them. Nothing is
 * stored between calls.
 */
#include "core/browsers/ImportSheetText.h"

#include "core/text/AndList.h"

namespace fw::ImportSheetText {

namespace {

bool isFirefox(const BrowserCatalog::Known& browser) { return browser.family == BrowserFamily::firefox; }

// The file name between typographic quotes.
std::string quoted(const std::string& name) { return "\u201c" + name + "\u201d"; }

} // namespace

std::string listFile(const BrowserCatalog::Known& browser) {
    return isFirefox(browser) ? "profiles.ini" : "Local State";
}

std::string title(const BrowserCatalog::Known& browser) { return browser.name + " profile names"; }

std::string fileDetail(const BrowserCatalog::Known& browser) {
    return "Select " + quoted(listFile(browser)) +
           " in the window that opens. Forkwright then reads this browser's profile names from it.";
}

std::string chooserMessage(const BrowserCatalog::Known& browser) {
    return "Select " + quoted(listFile(browser)) + ", then click Open.";
}

std::string noProfilesMessage(const BrowserCatalog::Known& browser) {
    return "That file doesn't list any profiles. Make sure it's " + quoted(listFile(browser)) + ".";
}

std::string manualTitle(const BrowserCatalog::Known& browser) { return "Copy it from " + browser.name; }

std::string manualDetail(const BrowserCatalog::Known& browser) {
    const std::string page = ProfileImport::manualSource(browser);
    if (isFirefox(browser))
        return "Open " + page + " in " + browser.name + " and type each profile's name below.";
    // The sample needs a space on each side of the bar, because parse() splits only at " | ".
    // "Profile 1|Work" would be taken as one folder name and skipped for its bar.
    return "In each profile, open " + page +
           " and copy the Profile Path into the box. Add a name after a bar if you like: Profile 1 | Work";
}

std::string boxLabel(const BrowserCatalog::Known& browser) {
    return isFirefox(browser) ? "Profile names, one per line" : "Profiles, one per line";
}

std::string placeholder(const BrowserCatalog::Known& browser) {
    return isFirefox(browser) ? "default-release" : "Profile 1 | Work";
}

// The two fields are set independently, so mixed input fills both and empty input leaves both
// unset.
Result result(const ProfileImport::Parsed& parsed, const std::string& locale) {
    Result lines;
    const std::vector<std::string> names = parsed.names();
    if (!names.empty()) lines.willAdd = "Will add: " + andList(names, locale);
    if (!parsed.skipped.empty()) {
        const std::size_t count = parsed.skipped.size();
        // Only the first rejected line is quoted, to keep the message short: skipped lines "?a"
        // and "?b" give "Skipping 2 lines that don't look like a profile: ?a".
        lines.skipping =
            "Skipping " +
            (count == 1 ? std::string("a line that doesn't") : std::to_string(count) + " lines that don't") +
            " look like a profile: " + parsed.skipped.front();
    }
    return lines;
}

} // namespace fw::ImportSheetText
