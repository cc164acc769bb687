/*
 * Checks that readConfig rejects a bad document as a whole and says what was wrong and where. One
 * table takes the valid sample, replaces or removes a single member and compares the complete
 * message, so the message can only stem from that change. The other feeds raw bytes that are not
 * JSON, or JSON whose top level does not fit, and compares just the start of the message. In both,
 * the result must carry no configuration.
 */
#include "core/config/ConfigJson.h"
#include "core/config/ConfigSamples.h"
#include "core/config/RowName.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

using json = nlohmann::json;

// One change to the sample document that must fail the whole read with `message`.
struct Mutation {
    // Becomes part of the test's name through RowName, so it must be unique within its table and
    // use only characters GoogleTest accepts in names.
    std::string name;
    // A JSON pointer with zero-based array indexes. The expected message spells the same place
    // differently: /entries/1/id is reported as entries[1].id.
    std::string pointer;             // member to change
    // An empty optional is not the same as json(nullptr), which is a present replacement that
    // stores null in the member.
    std::optional<json> replacement; // none: remove the member
    std::string message;
};

class ReadFailure : public testing::TestWithParam<Mutation> {};

TEST_P(ReadFailure, failsWholeReadAndSaysWhereAndWhy) {
    const Mutation& row = GetParam();
    // Parsed anew for each row, so no change carries over to the next.
    json document = json::parse(test::sampleText);
    const json::json_pointer pointer(row.pointer);
    // Assigning through a pointer creates what is missing: the sample has no links, so
    // /links/openDestination first creates that object and then the member. Removal has to go
    // through the parent: for /rules/1/isEnabled the parent is /rules/1 and the key is isEnabled,
    // while for /version the parent is the whole document. Erasing by key works on objects only,
    // so a removal row cannot name an array element.
    if (row.replacement)
        document[pointer] = *row.replacement;
    else
        document[pointer.parent_pointer()].erase(pointer.back());

    // Dumped back to text because the reader takes bytes. Numbers keep their kind on the way: 2.5
    // and 1e19 are still floating point when read.
    const ConfigReadResult result = readConfig(document.dump());
    EXPECT_FALSE(result.config.has_value());
    // The result's own truth value must agree with the absence of a configuration.
    EXPECT_FALSE(result);
    // Compares the whole message, so any change to its wording or path format has to be made in
    // the table as well.
    EXPECT_EQ(result.error, row.message);
}

// Shared by the rows that leave the first entry with no known launch mode case or with two. The
// path is part of the text, so a row that changes another entry cannot use it.
const char* const twoCases = "entries[0].launchMode: Invalid number of keys found, expected one.";

INSTANTIATE_TEST_SUITE_P(
    Mutations, ReadFailure,
    testing::Values(
        // Missing required members, at each level.
        Mutation{"missingTheme", "/appearance/theme", {}, "appearance.theme: missing member"},
        Mutation{"missingAppearance", "/appearance", {}, "appearance: missing member"},
        Mutation{"missingVersion", "/version", {}, "version: missing member"},
        Mutation{"missingEntryId", "/entries/1/id", {}, "entries[1].id: missing member"},
        Mutation{"missingStyleMember",
                 "/entries/0/defaultStyle/mono",
                 {},
                 "entries[0].defaultStyle.mono: missing member"},
        Mutation{"missingIsEnabled", "/rules/1/isEnabled", {}, "rules[1].isEnabled: missing member"},
        Mutation{
            "missingSourceAppName", "/rules/0/sourceApp/name", {}, "rules[0].sourceApp.name: missing member"},
        // Wrong JSON types; null is not "missing" for a required member.
        Mutation{"requiredNull", "/entries/0/bundleID", json(nullptr),
                 "entries[0].bundleID: expected string, found null"},
        Mutation{"integerAsString", "/appearance/columns", json("3"),
                 "appearance.columns: expected integer, found string"},
        Mutation{"integerAsBoolean", "/version", json(true), "version: expected integer, found boolean"},
        Mutation{"integerWithFraction", "/appearance/rows", json(2.5),
                 "appearance.rows: expected integer, found fraction"},
        Mutation{"integerAboveRange", "/version", json(9223372036854775808ULL),
                 "version: integer out of range"},
        Mutation{"floatAboveRange", "/appearance/rows", json(1e19), "appearance.rows: integer out of range"},
        Mutation{"booleanAsNumber", "/entries/0/isVisible", json(1),
                 "entries[0].isVisible: expected boolean, found number"},
        Mutation{"removedAsString", "/entries/0/removed", json("false"),
                 "entries[0].removed: expected boolean, found string"},
        Mutation{"optionalTextAsNumber", "/entries/0/profileName", json(5),
                 "entries[0].profileName: expected string, found number"},
        Mutation{"imageFileAsArray", "/entries/0/style/imageFile", json::array(),
                 "entries[0].style.imageFile: expected string, found array"},
        Mutation{"sourceAppAsString", "/rules/0/sourceApp", json("Evolution"),
                 "rules[0].sourceApp: expected object, found string"},
        Mutation{"entriesAsObject", "/entries", json::object(), "entries: expected array, found object"},
        Mutation{"entryAsString", "/entries/1", json("x"), "entries[1]: expected object, found string"},
        Mutation{"enumAsNumber", "/onMatch", json(0), "onMatch: expected string, found number"},
        // Enumerations read only their exact stored string.
        Mutation{"layoutLowerCase", "/appearance/layout", json("grid"),
                 "appearance.layout: unknown value \"grid\""},
        Mutation{"themeLowerCase", "/appearance/theme", json("dark"),
                 "appearance.theme: unknown value \"dark\""},
        Mutation{"familyUnknown", "/entries/1/family", json("webkit"),
                 "entries[1].family: unknown value \"webkit\""},
        Mutation{"ruleKindCapitalised", "/rules/0/kind", json("Regex"),
                 "rules[0].kind: unknown value \"Regex\""},
        Mutation{"iconModeUnknown", "/entries/0/style/iconMode", json(""),
                 "entries[0].style.iconMode: unknown value \"\""},
        // Texts quoted in messages are escaped and cut short.
        Mutation{"controlCharacterEscaped", "/appearance/size", json("a\x1b[2Jb"),
                 "appearance.size: unknown value \"a\\u001b[2Jb\""},
        Mutation{"longValueCut", "/appearance/size", json(std::string(100, 'x')),
                 "appearance.size: unknown value \"" + std::string(64, 'x') + "...\""},
        // UUIDs read only in their canonical form.
        Mutation{"uuidMalformed", "/rules/0/id", json("xyz"), "rules[0].id: malformed UUID \"xyz\""},
        Mutation{"uuidWithoutHyphens", "/rules/1/id", json("7C9E6679742540DE944BE07FC1F90AE7"),
                 "rules[1].id: malformed UUID \"7C9E6679742540DE944BE07FC1F90AE7\""},
        Mutation{"uuidBraced", "/rules/1/id", json("{7C9E6679-7425-40DE-944B-E07FC1F90AE7}"),
                 "rules[1].id: malformed UUID \"{7C9E6679-7425-40DE-944B-E07FC1F90AE7}\""},
        Mutation{"uuidNonHexDigit", "/rules/1/id", json("7C9E6679-7425-40DE-944B-E07FC1F90AEG"),
                 "rules[1].id: malformed UUID \"7C9E6679-7425-40DE-944B-E07FC1F90AEG\""},
        Mutation{"uuidAsNumber", "/rules/1/id", json(7), "rules[1].id: expected string, found number"},
        // A launch mode has exactly one known case member, whose value is an object with the payload.
        Mutation{"launchModeEmpty", "/entries/0/launchMode", json::object(), twoCases},
        Mutation{"profileFolderWithoutPath", "/entries/0/launchMode",
                 json{{"firefoxProfileFolder", {{"name", "x"}}}},
                 "entries[0].launchMode.firefoxProfileFolder.path: missing member"},
        // The optional link options, once present, are read as strictly as the rest.
        Mutation{"linkOptionsMissingMember", "/links", json{{"openDestination", true}},
                 "links.removeTrackingParameters: missing member"},
        Mutation{"linkOptionsNumberForBoolean", "/links/openDestination", json(1),
                 "links.openDestination: expected boolean, found number"},
        Mutation{"linkOptionsNotObject", "/links", json(true), "links: expected object, found boolean"},
        Mutation{"launchModeOnlyUnknownMembers", "/entries/0/launchMode", json{{"note", 1}}, twoCases},
        Mutation{"launchModeTwoCases", "/entries/0/launchMode",
                 json{{"plain", json::object()}, {"flag", {{"_0", "x"}}}}, twoCases},
        Mutation{"launchModeNullCaseCounts", "/entries/0/launchMode",
                 json{{"plain", json::object()}, {"flag", nullptr}}, twoCases},
        Mutation{"launchModeAsString", "/entries/0/launchMode", json("plain"),
                 "entries[0].launchMode: expected object, found string"},
        Mutation{"plainAsBoolean", "/entries/0/launchMode", json{{"plain", true}},
                 "entries[0].launchMode.plain: expected object, found boolean"},
        Mutation{"plainAsNull", "/entries/0/launchMode", json{{"plain", nullptr}},
                 "entries[0].launchMode.plain: expected object, found null"},
        Mutation{"chromiumProfileWithoutDirectory", "/entries/0/launchMode",
                 json{{"chromiumProfile", {{"name", "x"}}}},
                 "entries[0].launchMode.chromiumProfile.directory: missing member"},
        Mutation{"firefoxProfileWithoutName", "/entries/0/launchMode",
                 json{{"firefoxProfile", json::object()}},
                 "entries[0].launchMode.firefoxProfile.name: missing member"},
        Mutation{"flagPayloadAsNumber", "/entries/1/launchMode", json{{"flag", {{"_0", 1}}}},
                 "entries[1].launchMode.flag._0: expected string, found number"}),
    test::RowName());

// Documents that are not JSON at all, or not the configuration's shape at the top.
struct BadDocument {
    std::string name;
    // Held as std::string so that it can contain a NUL or bytes that are not UTF-8.
    std::string bytes;
    // Only a prefix, because the rest of a parse error is worded by the JSON library and depends
    // on the position.
    std::string messageStart;
};

class BadDocumentRead : public testing::TestWithParam<BadDocument> {};

TEST_P(BadDocumentRead, failsWithDocumentMessage) {
    const ConfigReadResult result = readConfig(GetParam().bytes);
    EXPECT_FALSE(result.config.has_value());
    // The full message is printed on failure, since the row holds just its beginning.
    EXPECT_TRUE(result.error.starts_with(GetParam().messageStart)) << result.error;
}

// Stops before the line number because the rows fail on different lines: the empty text on the
// first, the doubled sample after its last.
const std::string notJson = "(document): not JSON: parse error at line ";

// The NUL row passes its length, 3, because building from the bare literal would stop after the
// opening brace. The truncated row keeps the first 200 bytes, so the object is never closed. 1e400
// is well-formed but exceeds the range of a double, which the library reports as an overflow and
// not as a parse error, hence its own prefix. An empty object gets past the shape check and fails
// on appearance, the first required member to be looked for.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadDocumentRead,
    testing::Values(BadDocument{"empty", "", notJson}, BadDocument{"whitespaceOnly", " \n\t", notJson},
                    BadDocument{"truncated", test::sampleText.substr(0, 200), notJson},
                    BadDocument{"trailingGarbage", test::sampleText + "x", notJson},
                    BadDocument{"twoDocuments", test::sampleText + test::sampleText, notJson},
                    BadDocument{"invalidUtf8InString", "{\"version\": \"\xff\"}", notJson},
                    BadDocument{"loneSurrogate", R"({"version": "\ud800"})", notJson},
                    BadDocument{"nulByte", std::string("{\0}", 3), notJson},
                    BadDocument{"comment", "// settings\n" + test::sampleText, notJson},
                    BadDocument{"numberOverflow", R"({"version": 1e400})",
                                "(document): not JSON: number overflow"},
                    BadDocument{"array", "[]", "(document): expected object, found array"},
                    BadDocument{"null", "null", "(document): expected object, found null"},
                    BadDocument{"emptyObject", "{}", "appearance: missing member"}),
    test::RowName());

} // namespace
} // namespace fw
