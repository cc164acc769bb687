#pragma once

#include "core/browsers/BrowserCatalog.h"
#include "core/browsers/ProfileImport.h"

#include <optional>
#include <string>

// The words of the profile import sheet for one browser, and what it says about the lines typed.
namespace fw::ImportSheetText {

// The profile list file the user is asked to choose: "profiles.ini" or "Local State".
std::string listFile(const BrowserCatalog::Known& browser);

std::string title(const BrowserCatalog::Known& browser);
std::string fileDetail(const BrowserCatalog::Known& browser);
std::string chooserMessage(const BrowserCatalog::Known& browser);
std::string noProfilesMessage(const BrowserCatalog::Known& browser);
inline constexpr const char* unreadableFileMessage =
    "Forkwright can't read that file either. Try one of the other options.";
std::string manualTitle(const BrowserCatalog::Known& browser);
std::string manualDetail(const BrowserCatalog::Known& browser);
inline constexpr const char* commandDetail = "Paste it into a terminal, then paste what it prints below.";
std::string boxLabel(const BrowserCatalog::Known& browser);
std::string placeholder(const BrowserCatalog::Known& browser);

// The result line under the box: "Will add: …" when names were accepted, "Skipping …" when
// lines were not. `locale` as for andList().
struct Result {
    std::optional<std::string> willAdd;
    std::optional<std::string> skipping;

    bool operator==(const Result&) const = default;
};
Result result(const ProfileImport::Parsed& parsed, const std::string& locale = {});

} // namespace fw::ImportSheetText
