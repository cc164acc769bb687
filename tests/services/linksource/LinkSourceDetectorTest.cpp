/*
 * Checks how the source of a link is chosen from a made-up process table, a frontmost application
 * and an optional sender process. The table-driven part loads each row into a fake workspace and
 * asks the detector for the current source: it climbs from the sender through shells and openers
 * to an application, and otherwise settles for the frontmost one. Two further tests cover the
 * window lookup for a source and the names the climb may pass.
 */
#include "services/linksource/LinkSourceDetector.h"

#include "platform/fake/FakeWorkspace.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

// Differs from the other process IDs in the table, so only the rows that use it on purpose meet
// the rule about the detector's own process.
constexpr std::int32_t ownPid = 500;
const std::string own = "app.forkwright.Forkwright";

// `regular` is false for an agent application, which is not accepted as a source.
RunningApp app(std::int32_t pid, std::string id, std::string name = "Name", bool regular = true) {
    return {pid, std::move(id), std::move(name), "/apps/x.desktop", regular};
}

LinkSource source(std::int32_t pid, std::string id, std::string name) {
    return {SourceApp{std::move(id), std::move(name)}, pid};
}

struct SourceCase {
    std::string name;
    std::map<std::int32_t, FakeWorkspace::Process> processes;
    std::optional<RunningApp> frontmost;
    std::optional<std::int32_t> sender;
    LinkSource expected;
};

// googletest finds this by argument lookup and prints the row's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

std::vector<SourceCase> sourceCases() {
    using P = FakeWorkspace::Process;
    // Process 40 appears in none of the process tables, so a result of `front` can only have come
    // from the frontmost application and not from the climb.
    const RunningApp editor = app(40, "org.gnome.TextEditor", "Text Editor");
    const RunningApp terminal = app(10, "org.gnome.Terminal", "Terminal");
    const LinkSource front = source(40, "org.gnome.TextEditor", "Text Editor");
    // A process is its parent's ID, its command name and the application it maps to, if there is
    // one. In WalksUpPastShellsAndOpeners the climb goes 14, 13, 12, 11 and ends at 10, the
    // terminal. In UnknownProgramStopsTheWalk it ends at 11, because syncthing is no opener, so
    // the terminal above it is not credited. ParentLoopEnds has 11 and 12 as each other's parents
    // and must still return.
    return {
        {"SenderAppEvenWhenAnotherIsFrontmost",
         {{10, P{1, "gnome-terminal-", terminal}}},
         editor,
         10,
         source(10, "org.gnome.Terminal", "Terminal")},
        {"WalksUpPastShellsAndOpeners",
         {{10, P{1, "gnome-terminal-", terminal}},
          {11, P{10, "bash", {}}},
          {12, P{11, "xdg-open", {}}},
          {13, P{12, "gio", {}}},
          {14, P{13, "forkwright", {}}}},
         editor,
         14,
         source(10, "org.gnome.Terminal", "Terminal")},
        // A Flatpak application's link arrives from the desktop portal, a child of the user's
        // service manager: the frontmost window's application is the source.
        {"PortalSenderFallsBackToTheFrontmostWindow",
         {{3, P{1, "systemd", {}}}, {30, P{3, "xdg-desktop-por", {}}}},
         app(2, "org.gnome.Evolution", "Evolution"),
         30,
         source(2, "org.gnome.Evolution", "Evolution")},
        {"HelperWithoutApplicationAboveFallsBack", {{11, P{1, "bash", {}}}}, editor, 11, front},
        {"UnknownProgramStopsTheWalk",
         {{10, P{1, "gnome-terminal-", terminal}}, {11, P{10, "syncthing", {}}}},
         editor,
         11,
         front},
        {"AgentApplicationFallsBack",
         {{20, P{1, "helper", app(20, "x.Agent", "Agent", false)}}},
         editor,
         20,
         front},
        {"ExitedSenderFallsBack", {}, editor, 99, front},
        {"OwnProcessFallsBack", {{ownPid, P{1, "forkwright", app(ownPid, own)}}}, editor, ownPid, front},
        {"SenderMappingToForkwrightFallsBack", {{30, P{1, "forkwright", app(30, own)}}}, editor, 30, front},
        {"ForkwrightFrontmostGivesEmpty", {}, app(ownPid, own), 99, {}},
        {"NoSenderTakesFrontmost", {}, editor, std::nullopt, front},
        {"NoSenderNoFrontmost", {}, std::nullopt, std::nullopt, {}},
        {"FrontmostWithoutIdentifier", {}, app(40, ""), std::nullopt, {}},
        {"NamelessApplicationIsNamedByIdentifier",
         {{10, P{1, "x", app(10, "org.x.Y", "")}}},
         std::nullopt,
         10,
         source(10, "org.x.Y", "org.x.Y")},
        {"ParentLoopEnds", {{11, P{12, "sh", {}}}, {12, P{11, "sh", {}}}}, editor, 11, front},
    };
}

class SourceTable : public testing::TestWithParam<SourceCase> {};

TEST_P(SourceTable, Current) {
    FakeWorkspace workspace;
    workspace.processes = GetParam().processes;
    workspace.frontmost = GetParam().frontmost;
    const LinkSourceDetector detector(workspace, own, ownPid);
    EXPECT_EQ(detector.current(GetParam().sender), GetParam().expected);
}

// The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Sources, SourceTable, testing::ValuesIn(sourceCases()),
                         [](const testing::TestParamInfo<SourceCase>& row) { return row.param.name; });

TEST(LinkSourceDetector, WindowFrameOfTheSourceProcess) {
    FakeWorkspace workspace;
    // Only process 10 has a window. Both sources below share the identifier "a", so the different
    // results show that the lookup goes by process ID.
    workspace.windows[10] = Rect{5, 6, 7, 8};
    const LinkSourceDetector detector(workspace, own, ownPid);
    EXPECT_EQ(detector.windowFrame(source(10, "a", "A")), (Rect{5, 6, 7, 8}));
    EXPECT_EQ(detector.windowFrame(source(11, "a", "A")), std::nullopt);
    // An empty source has no process ID, so there is no window to look up.
    EXPECT_EQ(detector.windowFrame({}), std::nullopt);
}

TEST(LinkSourceDetector, PassThroughNamesIncludeCutNames) {
    EXPECT_TRUE(LinkSourceDetector::isPassThrough("xdg-open"));
    // Linux keeps at most 15 bytes of a process name, so longer helper names have to be matched in
    // their cut form.
    EXPECT_TRUE(LinkSourceDetector::isPassThrough("gio-launch-desk")); // cut to 15 bytes
    EXPECT_FALSE(LinkSourceDetector::isPassThrough("firefox-esr"));
    EXPECT_FALSE(LinkSourceDetector::isPassThrough(""));
}

} // namespace
} // namespace fw
