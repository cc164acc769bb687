// The X11 side of the Linux workspace against a private Xvfb. The test plays the window
// manager: it creates the client windows and publishes the EWMH root properties itself.
#include "XvfbServer.h"
#include "platform/fake/FakeAppRegistry.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/ProcessInfo.h"
#include "platform/linux/X11Session.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace fw {
namespace {

namespace fs = std::filesystem;

// The server is started with this size, and the expected frames use the height to turn top-down
// coordinates into bottom-left ones.
constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// A client of the private server that stands in for the window manager.
class FakeWindowManager {
public:
    // The display must belong to a running server, because the setup data is read straight after
    // connecting. The fixture skips its tests before this point when there is none.
    explicit FakeWindowManager(const std::string& display) {
        connection_ = xcb_connect(display.c_str(), nullptr);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    // Closing the connection makes the server destroy the windows created over it, so the next
    // test starts without them.
    ~FakeWindowManager() { xcb_disconnect(connection_); }

    xcb_atom_t atom(const char* name) {
        // The 0 lets the server create the atom if nobody has used the name yet. xcb allocates the
        // reply with malloc, so it is freed here.
        auto* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t value = reply->atom;
        std::free(reply);
        return value;
    }

    void set(xcb_window_t window, const char* property, xcb_atom_t type, std::vector<std::uint32_t> values) {
        // With format 32 the length counts items, not bytes. The request is only queued; `sync`
        // makes sure the server has handled it.
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom(property), type, 32,
                            static_cast<std::uint32_t>(values.size()), values.data());
    }

    // Takes the position from the top left, as X does, while the workspace answers from the bottom
    // left. Unmapped windows stand for minimised ones, and without a type the property is left
    // off.
    xcb_window_t window(Rect topDown, std::int32_t pid, bool mapped = true, const char* type = nullptr) {
        const xcb_window_t w = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, w, root_, std::int16_t(topDown.x),
                          std::int16_t(topDown.y), std::uint16_t(topDown.width),
                          std::uint16_t(topDown.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        set(w, "_NET_WM_PID", XCB_ATOM_CARDINAL, {std::uint32_t(pid)});
        if (type) set(w, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, {atom(type)});
        if (mapped) xcb_map_window(connection_, w);
        return w;
    }

    void publish(const std::vector<xcb_window_t>& bottomToTop, xcb_window_t active) {
        set(root_, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW, bottomToTop);
        set(root_, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {active});
        // The workspace asks over its own connection, so the server must have handled these
        // requests before a test queries it.
        sync();
    }

    void listen(std::uint32_t mask) {
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        sync();
    }

    // The next client message sent to the root window, waiting up to two seconds.
    std::optional<xcb_client_message_event_t> clientMessage() {
        // That is 200 rounds of 10 ms. Each round empties the queue before sleeping, and events of
        // other kinds are dropped.
        for (int i = 0; i < 200; ++i) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                std::optional<xcb_client_message_event_t> found;
                // The top bit marks events sent by another client, so it is masked off before
                // comparing the type.
                if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE)
                    found = *reinterpret_cast<xcb_client_message_event_t*>(event);
                // The event was copied into `found` above, so it can be freed before returning.
                std::free(event);
                if (found) return found;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

    void sync() {
        // The server handles a connection's requests in order, so once this reply arrives the
        // earlier ones are done. The reply itself is of no interest.
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_;
};

// A long-sleeping process under a chosen program name, killed at the end.
class NamedProcess {
public:
    NamedProcess(const fs::path& folder, const std::string& name) {
        const fs::path program = folder / name;
        // The kernel names a process after the file it runs, so a copy of sleep under the wanted
        // name is enough. Names must fit in 15 bytes; a longer one would never match below, and
        // the wait would last its full five seconds.
        fs::copy_file("/bin/sleep", program, fs::copy_options::overwrite_existing);
        pid_ = fork();
        if (pid_ == 0) {
            execl(program.c_str(), name.c_str(), "60", static_cast<char*>(nullptr));
            // Leaves the child without running the test program's exit handlers or flushing its
            // copied output buffers.
            _exit(127);
        }
        // Until the child has run exec it still goes by this test's name.
        for (int i = 0; i < 500 && proc::shortName(pid_) != name; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~NamedProcess() {
        kill(pid_, SIGTERM);
        // Collects the child, which would otherwise stay behind as a zombie.
        waitpid(pid_, nullptr, 0);
    }
    // A copy would signal and wait for the same pid a second time.
    NamedProcess(const NamedProcess&) = delete;
    NamedProcess& operator=(const NamedProcess&) = delete;

    std::int32_t pid() const { return pid_; }

private:
    pid_t pid_;
};

// One server is shared by the suite, while each test gets its own programs, window manager
// connection and workspace.
class X11WorkspaceTest : public testing::Test {
protected:
    static void SetUpTestSuite() { server = new test::XvfbServer(kWidth, kHeight); }
    static void TearDownTestSuite() { delete server; }

    void SetUp() override {
        if (server->display().empty()) GTEST_SKIP() << "Xvfb is not installed or did not start";
        // The pid in the name keeps test programs running at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("fw-x11-" + std::to_string(getpid()));
        fs::create_directories(folder);
        editor.emplace(folder, "fwtest-editor");
        viewer.emplace(folder, "fwtest-viewer");
        // The ID, the command and the process name agree for each program, so a window's pid can
        // be traced to its entry.
        apps.add(
            {"fwtest-editor", "/apps/fwtest-editor.desktop", "Editor", "fwtest-editor %U", "", "", false});
        apps.add(
            {"fwtest-viewer", "/apps/fwtest-viewer.desktop", "Viewer", "fwtest-viewer %U", "", "", false});
        wm.emplace(server->display());
        workspace.emplace(apps, server->display());
    }

    void TearDown() override {
        workspace.reset();
        wm.reset();
        editor.reset();
        viewer.reset();
        // TearDown also runs after a skipped SetUp, when the optionals are empty and the resets do
        // nothing. The error code keeps a failed removal from throwing.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Windows, bottom to top: a low editor window, the viewer's (active), the editor's front
    // window, a dock and a minimised (unmapped) window of the editor.
    void arrangeWindows() {
        low = wm->window({10, 20, 300, 200}, editor->pid());
        viewerWindow = wm->window({500, 400, 200, 100}, viewer->pid());
        // The order is left, right, top, bottom, so the title bar adds 20 pixels above the window.
        wm->set(viewerWindow, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, {2, 2, 20, 2});
        front = wm->window({100, 50, 400, 300}, editor->pid());
        const auto dock = wm->window({0, 0, kWidth, 30}, editor->pid(), true, "_NET_WM_WINDOW_TYPE_DOCK");
        const auto minimised = wm->window({0, 0, 50, 50}, editor->pid(), false);
        // The viewer's window is active although the editor has windows above it, so active and
        // topmost give different answers in the tests.
        wm->publish({low, viewerWindow, front, dock, minimised}, viewerWindow);
    }

    static test::XvfbServer* server;
    fs::path folder;
    std::optional<NamedProcess> editor;
    std::optional<NamedProcess> viewer;
    FakeAppRegistry apps;
    std::optional<FakeWindowManager> wm;
    std::optional<LinuxWorkspace> workspace;
    xcb_window_t low = 0;
    xcb_window_t viewerWindow = 0;
    xcb_window_t front = 0;
};

test::XvfbServer* X11WorkspaceTest::server = nullptr;

// Going by stacking order would give the editor; the active window property decides.
TEST_F(X11WorkspaceTest, FrontmostApplicationIsTheActiveWindowsProcess) {
    arrangeWindows();
    const auto app = workspace->frontmostApplication();
    ASSERT_TRUE(app);
    EXPECT_EQ(app->bundleID, "fwtest-viewer");
    EXPECT_EQ(app->name, "Viewer");
    EXPECT_EQ(app->pid, viewer->pid());
}

// The editor's front window starts 50 below the top and is 300 high, so its bottom-left y is 800 -
// 350 = 450. The viewer's frame grows by its decorations: x is 500 - 2 = 498, the width 200 + 4 =
// 204, the top 400 - 20 = 380 and the height 100 + 22 = 122, which puts y at 298.
TEST_F(X11WorkspaceTest, FrontWindowFrameInBottomLeftSpace) {
    arrangeWindows();
    // The topmost normal, shown window of the process: not the dock, not the minimised one.
    EXPECT_EQ(workspace->frontWindowFrame(editor->pid()), (Rect{100, kHeight - (50 + 300), 400, 300}));
    // Decorations the window manager announced are part of the frame.
    EXPECT_EQ(workspace->frontWindowFrame(viewer->pid()), (Rect{498, kHeight - (380 + 122), 204, 122}));
    // The test's own process has no window on this server.
    EXPECT_EQ(workspace->frontWindowFrame(getpid()), std::nullopt);
}

// The order follows stacking, so the editor comes before the active viewer, and its four windows
// make one entry.
TEST_F(X11WorkspaceTest, RunningApplicationsFrontmostFirstEachOnce) {
    arrangeWindows();
    std::vector<std::string> ids;
    for (const RunningApp& app : workspace->runningApplications()) ids.push_back(app.bundleID);
    EXPECT_EQ(ids, (std::vector<std::string>{"fwtest-editor", "fwtest-viewer"}));
}

TEST_F(X11WorkspaceTest, ActivationAsksTheWindowManagerForTheFrontWindow) {
    arrangeWindows();
    // EWMH requests go to the root window and reach clients that selected its substructure events,
    // as a window manager does.
    wm->listen(XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
    EXPECT_TRUE(workspace->activate(editor->pid()));
    const auto message = wm->clientMessage();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->type, wm->atom("_NET_ACTIVE_WINDOW"));
    EXPECT_EQ(message->window, front);
    // In EWMH a source of 2 marks a request made by direct user action, as from a pager, and not
    // by an ordinary application.
    EXPECT_EQ(message->data.data32[0], 2u);
    EXPECT_FALSE(workspace->activate(getpid()));
}

TEST_F(X11WorkspaceTest, StartupSequenceCarriesServerTimeAndIsAnnounced) {
    // Startup notification messages are sent to clients that watch the root window's property
    // changes.
    wm->listen(XCB_EVENT_MASK_PROPERTY_CHANGE);
    X11Session session(server->display());
    const std::string id = session.startStartupSequence("Web \"Browser\"");
    ASSERT_NE(id.find("_TIME"), std::string::npos);
    // Skips the five characters of "_TIME" and reads the digits after it. A zero would mean the ID
    // carries no real server time.
    EXPECT_GT(std::stoul(id.substr(id.find("_TIME") + 5)), 0u);

    std::string text;
    while (const auto message = wm->clientMessage()) {
        const auto* bytes = reinterpret_cast<const char*>(message->data.data8);
        text.append(bytes, strnlen(bytes, 20));
        // A message holds 20 bytes and a zero byte ends the text, so 45 characters come as 20, 20
        // and 5. A text of exactly 40 needs a third message with just the zero byte. If no end
        // arrives, the loop stops after two seconds of silence.
        if (strnlen(bytes, 20) < 20) break;
    }
    EXPECT_EQ(text, "new: ID=" + id + " NAME=\"Web \\\"Browser\\\"\" SCREEN=0");
}

TEST_F(X11WorkspaceTest, LaunchedProgramsGetAStartupIDWithTheServerTime) {
    const fs::path script = folder / "note-id";
    // The script writes to a temporary name and renames it, so once the awaited file exists its
    // content is complete.
    std::ofstream(script) << "#!/bin/sh\necho \"$DESKTOP_STARTUP_ID\" > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"\n";
    fs::permissions(script, fs::perms::owner_all);
    const fs::path entry = folder / "note-id.desktop";
    std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=Note\nExec=" << script.string()
                         << " %f\n";

    const auto readID = [](const fs::path& file) {
        // Waits up to five seconds for the launched script; if the file never appears, the ID
        // stays empty and the checks fail.
        for (int i = 0; i < 500 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::string id;
        std::ifstream(file) >> id;
        return id;
    };
    // Starting from an error text makes the check fail if the callback has not run by the time the
    // call returns.
    WorkspaceError error = "not finished";
    workspace->openApplication(entry.string(), {(folder / "direct").string()},
                               [&](WorkspaceError e) { error = e; });
    EXPECT_EQ(error, std::nullopt);
    const std::string direct = readID(folder / "direct");
    EXPECT_TRUE(direct.starts_with("forkwright-")) << direct;
    EXPECT_NE(direct.find("_TIME"), std::string::npos) << direct;

    error = "not finished";
    // The entry's %f turns the file URL into a plain path, so the script notes its ID in the same
    // way as before.
    workspace->openURL("file://" + (folder / "through-gio").string(), entry.string(),
                       [&](WorkspaceError e) { error = e; });
    EXPECT_EQ(error, std::nullopt);
    const std::string throughGio = readID(folder / "through-gio");
    EXPECT_TRUE(throughGio.starts_with("forkwright-")) << throughGio;
    EXPECT_NE(throughGio, direct);
}

TEST_F(X11WorkspaceTest, AltKeyState) {
    if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "xdotool is not installed";
    // The DISPLAY prefix sends the key events to the private server and not to the desktop the
    // tests run on.
    const std::string xdotool = "DISPLAY=" + server->display() + " /usr/bin/xdotool ";
    EXPECT_FALSE(workspace->isAltHeld());
    ASSERT_EQ(std::system((xdotool + "keydown Alt_L").c_str()), 0);
    EXPECT_TRUE(workspace->isAltHeld());
    ASSERT_EQ(std::system((xdotool + "keyup Alt_L").c_str()), 0);
    EXPECT_FALSE(workspace->isAltHeld());
}

TEST_F(X11WorkspaceTest, ScreensAndPointerFromTheServerWithoutAToolkitDisplay) {
    const auto screens = workspace->screens();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].frame, (Rect{0, 0, kWidth, kHeight}));
    // Comes after the screen checks, so those run even where xdotool is missing.
    if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_EQ(std::system(("DISPLAY=" + server->display() + " /usr/bin/xdotool mousemove 40 30").c_str()), 0);
    // The pointer is 30 below the top, which is 800 - 30 = 770 from the bottom.
    EXPECT_EQ(workspace->pointerLocation(), (Point{40, kHeight - 30}));
}

// Uses no fixture, so it also runs where Xvfb is missing. Each query has to give an empty or false
// answer when there is no server to ask.
TEST(X11WorkspaceWithoutServer, WindowQueriesAnswerEmpty) {
    FakeAppRegistry apps;
    LinuxWorkspace workspace(apps, ":4095");
    EXPECT_EQ(workspace.frontmostApplication(), std::nullopt);
    EXPECT_EQ(workspace.frontWindowFrame(getpid()), std::nullopt);
    EXPECT_TRUE(workspace.runningApplications().empty());
    EXPECT_TRUE(workspace.screens().empty());
    EXPECT_FALSE(workspace.activate(getpid()));
    EXPECT_FALSE(workspace.isAltHeld());
}

} // namespace
} // namespace fw
