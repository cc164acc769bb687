// From present() to the panel's first paint with twelve entries, on the offscreen platform.
// The floor is the same panel machinery with nothing in it: a bare frameless window shown
// and painted once.
#include "gui/pages/appearance/AppearancePage.h"
#include "gui/picker/PickerController.h"
#include "gui/picker/PickerPanel.h"
#include "gui/theme/Fonts.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeColorScheme.h"
#include "platform/fake/FakeWorkspace.h"
#include "services/launcher/Launcher.h"
#include "services/store/ConfigStore.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Notes the first paint of any widget in a window.
class PaintWatch : public QObject {
public:
    bool painted = false;
    // Returning false lets the event go on to its receiver, so the watch does not alter what is
    // measured. On the application object the filter sees the events of all widgets. The flag is
    // not reset, so each pass needs a new watch.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// Polls without sleeping, so no wake-up delay enters the time. The watch must be installed before
// the window is shown: a paint that it missed would leave this loop waiting for another.
void waitForPaint(PaintWatch& watch) {
    while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::vector<fw::Entry> twelveEntries() {
    std::vector<fw::Entry> entries;
    for (int i = 0; i < 12; ++i) {
        fw::Entry entry;
        entry.id = "e" + std::to_string(i);
        entry.appPath = "/bin/sh";
        entry.browserName = "Browser " + std::to_string(i);
        // Only odd entries get a profile name and, further down, a "P" in their style, so the
        // panel has to lay out both forms.
        if (i % 2) entry.profileName = "Profile " + std::to_string(i);
        entry.style = {"Label " + std::to_string(i),
                       "B" + std::to_string(i),
                       "#3A7BF2",
                       i % 2 ? "P" : "",
                       fw::IconMode::badge,
                       std::nullopt};
        entries.push_back(entry);
    }
    return entries;
}

// Shared by the three layouts. Store, fakes and controller are built once before the loop, so a
// pass covers the presentation alone.
void presentToFirstPaint(benchmark::State& state, fw::PickerLayout layout) {
    QTemporaryDir directory;
    // The scan callback reports no browsers, which keeps those installed on the machine out of the
    // twelve entries.
    fw::ConfigStore store(directory.path(), fw::StoreServices{[] { return fw::BrowserScan{}; }});
    store.editConfig([&](fw::AppConfig& config) {
        config.entries = twelveEntries();
        config.appearance.layout = layout;
    });
    fw::FakeWorkspace workspace;
    // One screen of 1440 by 900, whose second frame is 25 shorter. The pointer is at its centre,
    // 1440 / 2 and 900 / 2.
    workspace.screenFrames = {{{0, 0, 1440, 900}, {0, 0, 1440, 875}}};
    workspace.pointer = {720, 450};
    fw::FakeClipboard clipboard;
    fw::Launcher launcher(workspace);
    fw::PickerController controller({store, launcher, workspace, clipboard}, [] {});
    fw::IncomingLink link;
    link.url = "https://www.example.org/docs/guide?lang=en";
    for (auto _ : state) {
        PaintWatch watch;
        QCoreApplication::instance()->installEventFilter(&watch);
        controller.present(link, std::nullopt, std::nullopt);
        waitForPaint(watch);
        state.PauseTiming();
        // The watch dies at the end of this pass, so it is taken off the application first,
        // outside the timed part.
        QCoreApplication::instance()->removeEventFilter(&watch);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent straight to the panel, so it does not depend on which window has the focus. The
        // next pass should present again from a dismissed panel.
        QApplication::sendEvent(controller.panel(), &escape);
        // Processing events does not by itself guarantee that objects given to deleteLater() are
        // destroyed. Doing it here keeps that work out of the timed part and stops old objects
        // from piling up over the passes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_PresentToFirstPaintGrid(benchmark::State& state) {
    presentToFirstPaint(state, fw::PickerLayout::grid);
}
void BM_PresentToFirstPaintStrip(benchmark::State& state) {
    presentToFirstPaint(state, fw::PickerLayout::strip);
}
void BM_PresentToFirstPaintList(benchmark::State& state) {
    presentToFirstPaint(state, fw::PickerLayout::list);
}

void BM_FloorBareWindowFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        PaintWatch watch;
        QCoreApplication::instance()->installEventFilter(&watch);
        // Creating the window is part of the floor, so it stays inside the timed part; only its
        // destruction below is left out.
        auto window = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        window->resize(420, 400);
        window->show();
        waitForPaint(watch);
        state.PauseTiming();
        QCoreApplication::instance()->removeEventFilter(&watch);
        window.reset();
        state.ResumeTiming();
    }
}

// One click in the Appearance page with twelve entries: the store change, the preview's
// rebuild and the page's repaint. The floor repaints the same page without a change.
void appearancePageRedraw(benchmark::State& state, bool change) {
    QTemporaryDir directory;
    fw::ConfigStore store(directory.path(), fw::StoreServices{[] { return fw::BrowserScan{}; }});
    // The entries go in before the page is built, so the page starts out with all twelve.
    store.editConfig([](fw::AppConfig& config) { config.entries = twelveEntries(); });
    fw::FakeColorScheme colorScheme;
    fw::PageServices services;
    // The page gets pointers to locals declared before it. Locals are destroyed in reverse order,
    // so both outlive the page.
    services.store = &store;
    services.colorScheme = &colorScheme;
    fw::AppearancePage page(services);
    page.resize(1040, 900);
    // Lets show() lay the page out and make it visible to Qt without putting a window on the
    // screen.
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.show();
    // Handles the events left over from showing the page, so that the first pass does not pay for
    // them.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // Flipping the value makes each edit a real change; storing the same value again could
        // leave nothing to redraw.
        if (change)
            store.editConfig(
                [](fw::AppConfig& config) { config.appearance.showKeys = !config.appearance.showKeys; });
        // Unlike update(), repaint() paints before it returns, so the cost falls within this pass.
        page.repaint();
    }
}

void BM_AppearancePageRedrawAfterChange(benchmark::State& state) { appearancePageRedraw(state, true); }
void BM_FloorAppearancePageRepaint(benchmark::State& state) { appearancePageRedraw(state, false); }

BENCHMARK(BM_PresentToFirstPaintGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentToFirstPaintStrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentToFirstPaintList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorBareWindowFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppearancePageRedrawAfterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorAppearancePageRepaint)->Unit(benchmark::kMillisecond);

} // namespace

// The benchmarks need a live QApplication, hence a main of their own. Benchmark flags are taken
// out of the arguments first, and any left over end the program with 1 before Qt starts.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Qt reads this variable while the application object is constructed, so it has to be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Made here, before any benchmark runs, and gone before the program's own exit: a static
    // application would outlive the window-system plugin and crash on its way out.
    QApplication app(argc, argv);
    // Qt's font database needs the application object, so the fonts are loaded after it and before
    // the first panel is drawn.
    fw::Fonts::load();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
