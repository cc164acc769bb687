/*
 * Drives `Launcher` against a fake workspace and checks which workspace requests an entry turns
 * into and how the completion is delivered. A test first steers the fake by setting Exec lines,
 * answer timing, a launch error or exit statuses, then opens a link and spins the Qt event loop
 * until the completion arrives. The requests are then read back, in the order they were made,
 * through `launches()`. The event loop and the main-thread check both need a QCoreApplication to
 * exist before these tests run.
 */
#include "services/launcher/Launcher.h"

#include "LaunchEntries.h"
#include "platform/fake/FakeWorkspace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace fw {
namespace {

using Launch = FakeWorkspace::Launch;

const std::string chromiumPath = "/apps/chromium.desktop";
const std::string safariPath = "/apps/safari.desktop";

Entry entry(LaunchMode mode, BrowserFamily family, const std::string& path) {
    return test::launchEntry(path, std::move(mode), family);
}

// What one `open` call produced: how often its completion ran, with what, where, and whether
// `open` had returned by then.
struct Outcome {
    int calls = 0;
    std::optional<std::string> error;
    bool onMainThread = false;
    bool afterReturn = false;
};

class LauncherTest : public testing::Test {
protected:
    void SetUp() override {
        // These lines take the place of desktop files on disk, keyed by path. A path without a
        // line, such as /gone.desktop, is what MissingDesktopFileIsReported relies on.
        workspace.execLines[chromiumPath] =
            "/usr/bin/flatpak run --command=chromium org.chromium.Chromium @@u %U @@";
        workspace.execLines[safariPath] = "safari %u";
    }

    // The completion writes into locals of this call, so the waiting happens here and not in the
    // tests. If nothing arrives within five seconds, the outcome comes back with `calls` at 0 and
    // fails the callers' count check.
    Outcome open(const Entry& e, bool newWindow) {
        Outcome outcome;
        bool returned = false;
        launcher.open("https://example.com/", e, newWindow, [&](std::optional<std::string> error) {
            ++outcome.calls;
            outcome.error = std::move(error);
            outcome.onMainThread = QThread::currentThread() == qApp->thread();
            // Still false when the launcher runs the completion from inside `open`, which is how a
            // synchronous call is told from a queued one.
            outcome.afterReturn = returned;
        });
        returned = true;
        // Let queued completions and background work arrive; then a little longer, so a second
        // call would be seen.
        QElapsedTimer timer;
        timer.start();
        while (outcome.calls == 0 && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return outcome;
    }

    FakeWorkspace workspace;
    // Members are destroyed in reverse order, so the workspace outlives the launcher built on it.
    Launcher launcher{workspace};
};

TEST_F(LauncherTest, EachKindUsesItsWorkspaceRequest) {
    const Outcome profile =
        open(entry(LaunchMode::chromiumProfile("Profile 2"), BrowserFamily::chromium, chromiumPath), true);
    const Outcome plain = open(entry(LaunchMode::plain(), BrowserFamily::chromium, chromiumPath), false);
    EXPECT_EQ(profile.calls, 1);
    EXPECT_EQ(plain.calls, 1);
    EXPECT_FALSE(profile.error);
    // The profile launch carries the link as its last argument, and the profile directory stays
    // one argument despite its space. The plain launch names the link itself and has no arguments.
    EXPECT_EQ(workspace.launches(),
              (std::vector<Launch>{
                  {Launch::Kind::openApplication,
                   {},
                   chromiumPath,
                   {"--profile-directory=Profile 2", "--new-window", "https://example.com/"}},
                  {Launch::Kind::openURL, "https://example.com/", chromiumPath, {}},
              }));
}

TEST_F(LauncherTest, CompletionRunsOnceOnMainThreadAfterOpenReturnsOnEveryPath) {
    // Two answer timings, two results and three entries give twelve launches, all through the same
    // workspace and launcher.
    for (const auto answer : {FakeWorkspace::Answer::immediately, FakeWorkspace::Answer::fromOtherThread}) {
        for (const bool fail : {false, true}) {
            workspace.answer = answer;
            // Both the fake's answer and the expected outcome: the error must come through
            // unchanged, and no error must stay no error.
            workspace.launchError = fail ? std::optional<std::string>("refused") : std::nullopt;
            for (const Entry& e :
                 {entry(LaunchMode::plain(), BrowserFamily::other, chromiumPath),
                  entry(LaunchMode::flag("--incognito"), BrowserFamily::chromium, chromiumPath),
                  entry(LaunchMode::plain(), BrowserFamily::safari, safariPath)}) {
                SCOPED_TRACE(testing::Message() << "fail=" << fail << " kind=" << int(e.launchMode.kind)
                                                << " threaded=" << int(answer));
                // A new window is asked for, so the Safari entry tries its script first. No exit
                // status is set for the script runner here, so it falls back to a plain open, and
                // that open's result is what gets reported.
                const Outcome outcome = open(e, true);
                EXPECT_EQ(outcome.calls, 1);
                EXPECT_TRUE(outcome.onMainThread);
                EXPECT_TRUE(outcome.afterReturn);
                EXPECT_EQ(outcome.error, workspace.launchError);
            }
        }
    }
}

TEST_F(LauncherTest, MissingDesktopFileIsReported) {
    const Outcome outcome =
        open(entry(LaunchMode::firefoxProfile("x"), BrowserFamily::firefox, "/gone.desktop"), false);
    EXPECT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.error);
    // Only the path is looked for, which leaves the rest of the message free to change.
    EXPECT_NE(outcome.error->find("/gone.desktop"), std::string::npos);
}

TEST_F(LauncherTest, LinkThatLooksLikeAnOptionIsRefused) {
    Outcome outcome;
    // Calls the launcher directly because the fixture's `open` has a fixed link. In a profile
    // launch the link becomes a program argument, where a leading "--" would be read as an option.
    launcher.open("--load-extension=/tmp/x",
                  entry(LaunchMode::chromiumProfile("P"), BrowserFamily::chromium, chromiumPath), false,
                  [&](std::optional<std::string> error) {
                      ++outcome.calls;
                      outcome.error = std::move(error);
                  });
    QElapsedTimer timer;
    timer.start();
    while (outcome.calls == 0 && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.error);
    // The refusal must come before any request reaches the workspace, yet it is still reported
    // through the completion.
    EXPECT_TRUE(workspace.launches().empty());
}

TEST_F(LauncherTest, SafariScriptFallsBackToPlainOpenUnlessItSucceeds) {
    struct Row {
        const char* name;
        std::optional<int> status; // none: no script runner
        bool fallback;
    };
    for (const Row& row :
         {Row{"missing", std::nullopt, true}, Row{"fails", 1, true}, Row{"succeeds", 0, false}}) {
        SCOPED_TRACE(row.name);
        // A new workspace for each row, so `launches()` starts empty and index 0 is this row's
        // script call.
        FakeWorkspace ws;
        ws.execLines[safariPath] = "safari %u";
        // With no status stored, the runner counts as missing, which is the first row's case.
        if (row.status) ws.exitStatuses[Launcher::kScriptRunner] = *row.status;
        Launcher safariLauncher(ws);
        int calls = 0;
        // Starts with a value, so finding none afterwards shows that the completion ran and
        // reported success.
        std::optional<std::string> error = "unset";
        safariLauncher.open("https://x.test/'a",
                            entry(LaunchMode::plain(), BrowserFamily::safari, safariPath), true,
                            [&](std::optional<std::string> e) {
                                ++calls;
                                error = e;
                            });
        QElapsedTimer timer;
        timer.start();
        while (calls == 0 && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(calls, 1);
        // A missing or failing script is not an error to the caller as long as the plain open that
        // follows succeeds.
        EXPECT_EQ(error, std::nullopt);

        const auto launches = ws.launches();
        ASSERT_GE(launches.size(), 1u);
        EXPECT_EQ(launches[0].kind, Launch::Kind::runAndWait);
        EXPECT_EQ(launches[0].target, "/usr/bin/osascript");
        // The link is the last of the 13 arguments, at index 12, and the script at index 7 reads
        // it as `item 1 of argv`. It is never pasted into script text, so the quote in it needs no
        // escaping.
        ASSERT_EQ(launches[0].arguments.size(), 13u);
        EXPECT_EQ(launches[0].arguments[7], "make new document with properties {URL:item 1 of argv}");
        EXPECT_EQ(launches[0].arguments.back(), "https://x.test/'a");
        EXPECT_EQ(launches.size(), row.fallback ? 2u : 1u);
        if (row.fallback) {
            EXPECT_EQ(launches[1], (Launch{Launch::Kind::openURL, "https://x.test/'a", safariPath, {}}));
        }
    }
}

TEST_F(LauncherTest, PlanShowsTheDesktopEntrysProgram) {
    const LaunchPlan plan =
        launcher.plan(entry(LaunchMode::chromiumProfile("Profile 2"), BrowserFamily::chromium, chromiumPath),
                      "<url>", false);
    // The display keeps the program and its own arguments, drops the `@@u %U @@` part, and quotes
    // just the value after the equals sign because it holds a space. With no new window asked for,
    // there is no --new-window.
    EXPECT_EQ(plan.display, "/usr/bin/flatpak run --command=chromium org.chromium.Chromium "
                            "--profile-directory=\"Profile 2\" <url>");
}

} // namespace
} // namespace fw
