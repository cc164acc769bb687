/*
 * Drives the sheet that takes browser profile names from a picked file or typed text and offers a
 * shell command that prints them. Each test builds an import target from a store entry and opens a
 * sheet on it with the fixture's services. Input then arrives through queued dialog answers, key
 * events or clicks, and the checks read the sheet's widgets, the fake clipboard and the store. The
 * text box is the centre: a chosen file is turned into lines there, and the result lines and Save
 * button follow what it holds. A dialog answer has to be queued before the file is asked for.
 */
#include "gui/pages/browsers/ProfileImportSheet.h"

#include "BrowsersFixture.h"
#include "core/text/AndList.h"
#include "gui/controls/ButtonStyles.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace fw {
namespace {

// Profiles are keyed by folder and carry a display name, so "Profile 1" with the name "Work"
// becomes the line "Profile 1 | Work" in the box.
constexpr const char* localState =
    R"({"profile":{"info_cache":{"Default":{"name":"Person 1"},"Profile 1":{"name":"Work"}}}})";
// Only the Name values reach the box: these two sections become the lines "default-release" and
// "Work".
constexpr const char* profilesIni = "[Profile0]\nName=default-release\nPath=Profiles/a.default-release\n"
                                    "Default=1\n\n[Profile1]\nName=Work\nPath=Profiles/b.work\n";

class ImportSheetTest : public testing::BrowsersTest {
protected:
    // Chromium as discovery leaves it when its list is blocked: profiles named by folder.
    ProfileImportTarget blockedChromium() {
        const std::vector<Entry> entries =
            browser("chromium", {{"Default", "Default"}, {"Profile 1", "Profile 1"}});
        // The installed application reuses the entry's own path, so both stand for the same
        // browser.
        open(entries, {InstalledApp{"chromium", entries.front().appPath, "chromium"}});
        return ProfileImportTarget::forEntry(entries.front()).value();
    }

    // No profiles are passed here, so the browser stands as one whole-application entry, which a
    // save then replaces with its profiles.
    ProfileImportTarget firefox() {
        const std::vector<Entry> entries = browser("firefox-esr");
        open(entries);
        return ProfileImportTarget::forEntry(entries.front()).value();
    }

    // Text is added after what the box already holds, so a second call brings more lines and does
    // not replace the first ones.
    void type(ProfileImportSheet& sheet, const QString& text) {
        sheet.textBox()->setFocus();
        typeText(sheet.textBox(), text);
    }
};

TEST_F(ImportSheetTest, ChosenLocalStateRelabelsTheGuessedProfilesOnSave) {
    ProfileImportSheet sheet(blockedChromium(), services);
    const QString file = write(temp.filePath("picked/Local State"), localState);
    platform.fakeDialogs.fileAnswers.push_back(file.toStdString());
    // The box is still empty, so there is nothing to save.
    EXPECT_FALSE(sheet.saveButton()->isEnabled());

    QTest::mouseClick(sheet.chooseFileButton(), Qt::LeftButton);

    ASSERT_EQ(platform.fakeDialogs.fileRequests.size(), 1u);
    // The dialog is pointed at the browser's own folder, yet the answer lies in another one: the
    // picked file need not come from the suggested place.
    EXPECT_EQ(platform.fakeDialogs.fileRequests[0].folder, temp.filePath("profiles/chromium").toStdString());
    EXPECT_EQ(platform.fakeDialogs.fileRequests[0].message,
              "Select \u201cLocal State\u201d, then click Open.");
    EXPECT_EQ(sheet.textBox()->toPlainText(), "Default | Person 1\nProfile 1 | Work");
    EXPECT_EQ(sheet.willAddLine()->text(), "Will add: Person 1 and Work");
    // The sheet is not shown in this test, so isVisible() would be false for every child;
    // isHidden() tells whether the line itself was hidden.
    EXPECT_TRUE(sheet.skippingLine()->isHidden());
    EXPECT_TRUE(sheet.fileMessage()->isHidden());
    ASSERT_TRUE(sheet.saveButton()->isEnabled());

    QSignalSpy accepted(&sheet, &QDialog::accepted);
    QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    // The ids keep the folder after the hash, so saving renames the existing entries and does not
    // create new ones.
    EXPECT_EQ(store->entry("chromium#Default")->style.label, "Person 1");
    EXPECT_EQ(store->entry("chromium#Profile 1")->style.label, "Work");
    EXPECT_EQ(store->entry("chromium#Profile 1")->profileName, "Work");
}

TEST_F(ImportSheetTest, FirefoxSheetReadsProfilesIniAndAddsItsProfiles) {
    ProfileImportSheet sheet(firefox(), services);
    EXPECT_EQ(sheet.windowTitle(), "Firefox profile names");
    // Gathers the text of all labels once, so the checks below do not depend on where the sheet
    // places each sentence.
    const auto texts = [&] {
        QStringList all;
        for (const QLabel* label : sheet.findChildren<QLabel*>()) all << label->text();
        return all;
    }();
    EXPECT_TRUE(texts.contains("Open about:profiles in Firefox and type each profile's name below."));
    EXPECT_TRUE(texts.contains("Profile names, one per line"));
    EXPECT_EQ(sheet.textBox()->placeholderText(), "default-release");
    ASSERT_NE(sheet.commandLabel(), nullptr);
    // Only the two ends of the command are fixed. The sed part prints lines that begin with
    // "Name=" without that prefix, so "Name=Work" gives "Work", the form the box takes for
    // Firefox.
    EXPECT_TRUE(sheet.commandLabel()->text().startsWith("d=\"$HOME/.mozilla/firefox\";"));
    EXPECT_TRUE(sheet.commandLabel()->text().endsWith("sed -n 's/^Name=//p' \"$d/profiles.ini\""));

    platform.fakeDialogs.fileAnswers.push_back(
        write(temp.filePath("profiles.ini"), profilesIni).toStdString());
    sheet.chooseFile();
    EXPECT_EQ(platform.fakeDialogs.fileRequests.at(0).message,
              "Select \u201cprofiles.ini\u201d, then click Open.");
    EXPECT_EQ(sheet.textBox()->toPlainText(), "default-release\nWork");
    QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);

    // The whole-application entry gives way to the profiles, where it stood.
    const std::vector<std::string> expected{"firefox-esr#default-release", "firefox-esr#Work",
                                            "firefox-esr#private"};
    // Order counts: the profiles come as the file lists them, ahead of the private entry.
    EXPECT_EQ(listedIDs(), expected);
}

TEST_F(ImportSheetTest, FileProblemsAreSaidInTheSheetAndLeaveTheBoxAlone) {
    ProfileImportSheet sheet(blockedChromium(), services);
    // The box holds text before the first failure, so a case that cleared or overwrote it would be
    // noticed.
    type(sheet, "Default | Me");
    // The cases share one sheet and run in this order. The cancelled one comes after a failure, so
    // it also checks that an earlier message goes away when the dialog is opened again and
    // dismissed.
    const struct {
        const char* name;
        std::optional<std::string> answer;
        const char* message; // none: no message
    } cases[] = {
        {"not a profile list", write(temp.filePath("notes.txt"), "hello\n").toStdString(),
         "That file doesn't list any profiles. Make sure it's \u201cLocal State\u201d."},
        {"Firefox list for Chromium", write(temp.filePath("profiles.ini"), profilesIni).toStdString(),
         "That file doesn't list any profiles. Make sure it's \u201cLocal State\u201d."},
        {"gone before reading", temp.filePath("gone/Local State").toStdString(),
         "Forkwright can't read that file either. Try one of the other options."},
        {"a folder", temp.path().toStdString(),
         "Forkwright can't read that file either. Try one of the other options."},
        {"cancelled", std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        platform.fakeDialogs.fileAnswers.push_back(c.answer);
        sheet.chooseFile();
        EXPECT_EQ(sheet.textBox()->toPlainText(), "Default | Me") << c.name;
        EXPECT_EQ(!sheet.fileMessage()->isHidden(), c.message != nullptr) << c.name;
        if (c.message) {
            EXPECT_EQ(sheet.fileMessage()->text(), c.message) << c.name;
        }
    }
}

TEST_F(ImportSheetTest, CopyCommandPutsItOnTheClipboardAndSaysSo) {
    ProfileImportSheet sheet(blockedChromium(), services);
    ASSERT_NE(sheet.copyButton(), nullptr);
    EXPECT_EQ(sheet.copyButton()->text(), "Copy command");
    QTest::mouseClick(sheet.copyButton(), Qt::LeftButton);
    // The second press must write again even though the button has already changed its text.
    QTest::mouseClick(sheet.copyButton(), Qt::LeftButton);
    ASSERT_EQ(platform.fakeClipboard.written.size(), 2u);
    EXPECT_EQ(platform.fakeClipboard.written[0], sheet.commandLabel()->text().toStdString());
    EXPECT_TRUE(platform.fakeClipboard.written[0].starts_with("python3 -c "));
    EXPECT_EQ(sheet.copyButton()->text(), "Copied");
}

TEST_F(ImportSheetTest, SaveWaitsForAProfileAndResultLinesFollowTheBox) {
    ProfileImportSheet sheet(blockedChromium(), services);
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    EXPECT_TRUE(sheet.willAddLine()->isHidden());

    type(sheet, "bad|one\n");
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    EXPECT_EQ(sheet.skippingLine()->text(), "Skipping a line that doesn't look like a profile: bad|one");

    // The box now holds six lines. "Default | Me", "/x/ | Pasted path" and "Profile 2" are taken;
    // "bad|one", "-" and the second "Default" line are skipped, which makes 3, and only the first
    // skipped line is quoted.
    type(sheet, "Default | Me\n/x/ | Pasted path\nProfile 2\n-\nDefault | Again\n");
    EXPECT_TRUE(sheet.saveButton()->isEnabled());
    // In the desktop's language, as the "and" list is written there.
    EXPECT_EQ(sheet.willAddLine()->text().toStdString(),
              "Will add: " + andList({"Me", "Pasted path", "Profile 2"}));
    EXPECT_EQ(sheet.skippingLine()->text(), "Skipping 3 lines that don't look like a profile: bad|one");
}

TEST_F(ImportSheetTest, CancelAndEscapeCloseWithoutSaving) {
    for (const bool escape : {false, true}) {
        ProfileImportSheet sheet(blockedChromium(), services);
        // The whole config is compared afterwards, so a change to any part of it would fail the
        // test.
        const AppConfig before = store->config();
        sheet.show();
        type(sheet, "Default | Me");
        QSignalSpy rejected(&sheet, &QDialog::rejected);
        // Escape goes to the text box, which has the focus after typing, so it must get through
        // the editor to the dialog.
        if (escape)
            QTest::keyClick(sheet.textBox(), Qt::Key_Escape);
        else
            QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        EXPECT_EQ(rejected.count(), 1) << escape;
        EXPECT_EQ(store->config(), before) << escape;
    }
}

} // namespace
} // namespace fw
