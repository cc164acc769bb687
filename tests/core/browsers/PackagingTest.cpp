/*
 * Checks how an install is classed as native, Flatpak or Snap, and how that class shows in the
 * text under an entry. packagingOf looks at the folder of the desktop file and at the desktop ID.
 * entrySubtitle and EntryListState::subtitle then append the packaging name after the browser and
 * profile names, and a native install gets no such suffix.
 */
#include "core/browsers/Packaging.h"

#include "core/browsers/EntryListState.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

namespace BC = BrowserCatalog;

TEST(Packaging, ToldByWhereTheEntryLivesOrByACatalogID) {
    struct Case {
        const char* id;
        const char* path;
        BC::Packaging expected;
    };
    using P = BC::Packaging;
    // The last two rows guard against judging by the shape of an ID: org.gnome.Epiphany looks like
    // a Flatpak ID and my_browser has an underscore like a Snap ID, yet both are native.
    const Case cases[] = {
        {"firefox-esr", "/usr/share/applications/firefox-esr.desktop", P::native},
        {"org.mozilla.firefox", "/var/lib/flatpak/exports/share/applications/org.mozilla.firefox.desktop",
         P::flatpak},
        {"org.mozilla.firefox",
         "/home/u/.local/share/flatpak/exports/share/applications/org.mozilla.firefox.desktop", P::flatpak},
        {"chromium_chromium", "/var/lib/snapd/desktop/applications/chromium_chromium.desktop", P::snap},
        // Catalog IDs seen elsewhere (a copied entry, a test folder).
        {"chromium_chromium", "/tmp/x.desktop", P::snap},
        {"com.brave.Browser", "/tmp/x.desktop", P::flatpak},
        {"google-chrome", "/tmp/x.desktop", P::native},
        // Outside the catalog only the folder tells.
        {"org.gnome.Epiphany", "/usr/share/applications/org.gnome.Epiphany.desktop", P::native},
        {"my_browser", "/usr/share/applications/my_browser.desktop", P::native},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BC::packagingOf(c.id, c.path), c.expected) << c.id << " at " << c.path;
}

TEST(Packaging, SubtitleNamesASandboxedInstall) {
    Entry native;
    native.bundleID = "firefox-esr";
    native.appPath = "/usr/share/applications/firefox-esr.desktop";
    native.browserName = "Firefox";
    native.profileName = "Work";
    // The copies keep the browser and profile names, so the subtitles differ only through the ID,
    // the path and, for the Snap entry, the missing profile name.
    Entry flatpak = native;
    flatpak.bundleID = "org.mozilla.firefox";
    flatpak.appPath = "/var/lib/flatpak/exports/share/applications/org.mozilla.firefox.desktop";
    Entry snap = native;
    snap.bundleID = "firefox_firefox";
    snap.appPath = "/var/lib/snapd/desktop/applications/firefox_firefox.desktop";
    // Without a profile name its part is left out together with its separator, so no empty gap
    // appears between the dots.
    snap.profileName.reset();

    EXPECT_EQ(BC::entrySubtitle(native), "Firefox · Work");
    EXPECT_EQ(BC::entrySubtitle(flatpak), "Firefox · Work · Flatpak");
    EXPECT_EQ(BC::entrySubtitle(snap), "Firefox · Snap");
    // The Browsers page's rows say the same.
    EXPECT_EQ(EntryListState::subtitle(flatpak, true), "Firefox · Work · Flatpak");
    // The second argument tells whether the browser is installed. When it is false, the note goes
    // last, after the packaging.
    EXPECT_EQ(EntryListState::subtitle(snap, false), "Firefox · Snap · not installed");
}

} // namespace
} // namespace fw
