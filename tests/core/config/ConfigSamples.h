/*
 * Pairs one in-memory configuration with the exact text it is stored as, so reader and writer can
 * be checked against the same data. The two halves must be edited together: reading the text has
 * to give the object, and writing the object has to give the text byte for byte. Tests also parse
 * the text and change members by position, such as the first entry or the second rule, so the
 * order of entries and rules matters too.
 */
#pragma once

#include "core/model/AppConfig.h"

#include <string>

namespace fw::test {

// A configuration touching every field, and its exact file form.
inline AppConfig sampleConfig() {
    AppConfig config;
    config.version = 7;
    config.onMatch = OnMatch::preselect;
    // Initialised by position, so the order is that of the struct's members, not the sorted order
    // of the text: 5 becomes columns and 2 becomes rows.
    config.appearance = {PickerLayout::list,     IconSize::large,    5, 2, true, false, false, true,
                         PickerPosition::window, PickerTheme::system};

    Entry work;
    work.id = "chromium#Profile 1";
    work.bundleID = "chromium";
    work.appPath = "/usr/share/applications/chromium.desktop";
    work.browserName = "Chromium";
    work.profileName = "Work";
    work.family = BrowserFamily::chromium;
    work.launchMode = LaunchMode::chromiumProfile("Profile 1");
    work.style = {"Work", "W", "#1A2B3C", "W", IconMode::image, "work.png"};
    // The order is label, mono, colorHex, avatar, iconMode, imageFile. The empty last value leaves
    // imageFile out of the text.
    work.defaultStyle = {"Chromium", "Cr", "#4285F4", "C", IconMode::badge, std::nullopt};
    work.isVisible = false;
    work.isCustom = true;
    // An explicit false is stored as a member; the second entry leaves this unset and its text has
    // no such member.
    work.removed = false;

    // Leaves profileName, isVisible, isCustom and removed at their defaults, which the text shows
    // as no profileName, true, false and no removed.
    Entry privateWindow;
    privateWindow.id = "firefox-esr#private";
    privateWindow.bundleID = "firefox-esr";
    privateWindow.appPath = "/usr/share/applications/firefox-esr.desktop";
    privateWindow.browserName = "Firefox";
    privateWindow.family = BrowserFamily::firefox;
    privateWindow.launchMode = LaunchMode::flag("--private-window");
    privateWindow.style = {"Private", "Pr", "#FF7139", "P", IconMode::app, std::nullopt};
    privateWindow.defaultStyle = privateWindow.style;
    config.entries = {work, privateWindow};

    Rule fromMail;
    // Given in lower case while the text holds upper case. The dereference needs a well-formed
    // literal.
    fromMail.id = *Uuid::parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    fromMail.pattern = "^https://intranet\\.example/";
    fromMail.kind = RuleKind::regex;
    fromMail.targetID = "chromium#Profile 1";
    fromMail.sourceApp = SourceApp{"org.gnome.Evolution", "Evolution"};
    Rule disabled;
    disabled.id = *Uuid::parse("7C9E6679-7425-40DE-944B-E07FC1F90AE7");
    disabled.pattern = "example.org";
    disabled.kind = RuleKind::contains;
    // Matches no entry's id, so the fixture also holds a rule whose target does not resolve.
    disabled.targetID = "gone";
    disabled.isEnabled = false;
    config.rules = {fromMail, disabled};
    return config;
}

// In a raw string backslashes stand for themselves, so each slash here is the two characters \/
// and the regex's single backslash appears as JSON's \\. The line break before the closing
// delimiter belongs to the text: a written file ends in one newline.
inline const std::string sampleText = R"({
  "appearance": {
    "columns": 5,
    "layout": "List",
    "position": "window",
    "rows": 2,
    "showKeys": false,
    "showLabels": true,
    "showLink": true,
    "showSubtitles": false,
    "size": "Large",
    "theme": "System"
  },
  "entries": [
    {
      "appPath": "\/usr\/share\/applications\/chromium.desktop",
      "browserName": "Chromium",
      "bundleID": "chromium",
      "defaultStyle": {
        "avatar": "C",
        "colorHex": "#4285F4",
        "iconMode": "badge",
        "label": "Chromium",
        "mono": "Cr"
      },
      "family": "chromium",
      "id": "chromium#Profile 1",
      "isCustom": true,
      "isVisible": false,
      "launchMode": {
        "chromiumProfile": {
          "directory": "Profile 1"
        }
      },
      "profileName": "Work",
      "removed": false,
      "style": {
        "avatar": "W",
        "colorHex": "#1A2B3C",
        "iconMode": "image",
        "imageFile": "work.png",
        "label": "Work",
        "mono": "W"
      }
    },
    {
      "appPath": "\/usr\/share\/applications\/firefox-esr.desktop",
      "browserName": "Firefox",
      "bundleID": "firefox-esr",
      "defaultStyle": {
        "avatar": "P",
        "colorHex": "#FF7139",
        "iconMode": "app",
        "label": "Private",
        "mono": "Pr"
      },
      "family": "firefox",
      "id": "firefox-esr#private",
      "isCustom": false,
      "isVisible": true,
      "launchMode": {
        "flag": {
          "_0": "--private-window"
        }
      },
      "style": {
        "avatar": "P",
        "colorHex": "#FF7139",
        "iconMode": "app",
        "label": "Private",
        "mono": "Pr"
      }
    }
  ],
  "onMatch": "preselect",
  "rules": [
    {
      "id": "0F8FAD5B-D9CB-469F-A165-70867728950E",
      "isEnabled": true,
      "kind": "regex",
      "pattern": "^https:\/\/intranet\\.example\/",
      "sourceApp": {
        "bundleID": "org.gnome.Evolution",
        "name": "Evolution"
      },
      "targetID": "chromium#Profile 1"
    },
    {
      "id": "7C9E6679-7425-40DE-944B-E07FC1F90AE7",
      "isEnabled": false,
      "kind": "contains",
      "pattern": "example.org",
      "targetID": "gone"
    }
  ],
  "version": 7
}
)";

} // namespace fw::test
