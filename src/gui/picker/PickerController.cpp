/*
 * Runs the picker for one link at a time, from showing the panel to launching the chosen entry.
 * present shows a request, or queues it while a panel is up; show builds model, view and panel;
 * keys, clicks and focus changes end in pick or dismiss; dismiss tears down and shows the next
 * queued request. A set m_panel means a picker is open, and handlers check it or the model first
 * because late events can arrive after closing. Closing frees objects through deleteLater, since
 * it may run inside one of them.
 */
#include "gui/picker/PickerController.h"

#include "core/links/OutgoingLink.h"
#include "core/picker/PanelPlacement.h"
#include "gui/picker/OutsideClicks.h"
#include "gui/picker/PickerModel.h"
#include "gui/picker/PickerPanel.h"
#include "gui/picker/PickerView.h"
#include "gui/theme/HUDTheme.h"
#include "platform/api/Workspace.h"
#include "services/launcher/Launcher.h"
#include "services/store/ConfigStore.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>

#include <algorithm>

Q_LOGGING_CATEGORY(pickerLog, "forkwright.picker")

namespace fw {

namespace {

bool qtIsActive() { return QGuiApplication::applicationState() == Qt::ApplicationActive; }
bool qtShiftHeld() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); }
const char* flag(bool value) { return value ? "true" : "false"; }

} // namespace

PickerController::PickerController(Services services, std::function<void()> onOpenSettings, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_onOpenSettings(std::move(onOpenSettings)) {
    // These two fall back to asking Qt. now and scheduler have no fallback and are used unchecked,
    // so the caller must supply them.
    if (!m_services.isActive) m_services.isActive = qtIsActive;
    if (!m_services.shiftHeld) m_services.shiftHeld = qtShiftHeld;
}

PickerController::~PickerController() {
    if (qApp) qApp->removeEventFilter(this);
}

void PickerController::present(const IncomingLink& link, const std::optional<std::string>& preselectedID,
                               const std::optional<std::string>& message) {
    if (!m_panel) {
        show({link, preselectedID, message});
        return;
    }
    m_queue.push_back({link, preselectedID, message});
}

void PickerController::open(const IncomingLink& link, const Entry& entry, bool newWindow) {
    launch(link, entry, newWindow);
}

// The launcher may answer after the controller is gone, so the callback holds a QPointer. On
// failure the link comes back through present with a message; if pick's panel is still up at that
// time, the request waits in the queue until dismiss.
void PickerController::launch(const IncomingLink& link, const Entry& entry, bool newWindow) {
    QPointer<PickerController> self(this);
    const std::string failure = "Couldn't open " + entry.fullName();
    // The picker reappears for the link as clicked; only the browser gets the cleaned one.
    const std::string opened = outgoingLink(link.url, m_services.store.config().linkOptions()).opened;
    m_services.launcher.open(opened, entry, newWindow,
                             [self, link, failure](std::optional<std::string> error) {
                                 if (error && self) self->present(link, std::nullopt, failure);
                             });
}

// Needs m_panel and m_model empty, since assigning over them would destroy live objects at once.
// present checks for this, and dismiss releases both before it calls here.
void PickerController::show(const Request& request) {
    ConfigStore& store = m_services.store;
    m_sourcePID = request.link.source.pid;
    m_link = request.link;

    PickerModel::Inputs inputs;
    // The link line shows, and copies, what a pick would open.
    inputs.link = outgoingLink(request.link.url, store.config().linkOptions()).opened;
    if (request.link.source.app) inputs.sourceName = request.link.source.app->name;
    inputs.entries = store.pickerEntries();
    inputs.appearance = store.config().appearance;
    for (const Entry& entry : inputs.entries) {
        if (entry.style.imageFile) {
            // A file that does not load leaves the entry on its badge.
            const QImage image = store.image(entry.style);
            if (!image.isNull()) inputs.images.emplace(entry.id, image);
        }
        if (entry.style.iconMode == IconMode::app) {
            const QIcon icon = m_services.workspace.applicationIcon(entry.appPath);
            if (!icon.isNull()) inputs.appIcons.emplace(entry.id, icon);
        }
    }
    inputs.preselectedID = request.preselectedID;
    inputs.message = request.message;
    auto model = std::make_unique<PickerModel>(std::move(inputs), &m_services.clipboard);
    model->setScheduler(m_services.scheduler);

    QPointer<PickerController> self(this);
    const IncomingLink link = request.link;
    // The link is copied into the callback, so a click opens the link its own panel showed. The
    // stray-click check guards mouse picks; key picks go straight to pick.
    model->onPick = [self, link](const Entry& entry) {
        if (!self || self->isStrayClick()) return;
        self->pick(entry, link, self->m_services.shiftHeld());
    };
    model->onOpenSettings = [self] {
        if (!self) return;
        // The model that owns this callback is freed later, so self is still valid after dismiss.
        self->dismiss("settings");
        if (self->m_onOpenSettings) self->m_onOpenSettings();
    };
    m_model = std::move(model);

    // Content size, then layout (the view reports the first entry's frame), then placement,
    // then showing.
    auto panel = std::make_unique<PickerPanel>();
    PickerView::Options options;
    options.systemIsDark = m_services.systemIsDark ? m_services.systemIsDark() : systemAppearanceIsDark();
    options.translucent = panel->isTranslucent();
    panel->setView(new PickerView(*m_model, options));
    m_panel = std::move(panel);
    place(link);
    m_paintNoted = false;
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
    m_shownAt = m_services.now();

    // Installed on the application, not the panel, so that presses in this program's other windows
    // are seen too.
    qApp->installEventFilter(this);
    const auto front = m_services.workspace.frontmostApplication();
    // Baseline for panelLostKey, which takes a different application in front as the user having
    // switched.
    m_frontmostAtShow = front ? std::optional<std::int32_t>(front->pid) : std::nullopt;
    qCInfo(pickerLog, "shown: active=%s, frontmost=%s", flag(m_services.isActive()), frontmostID().c_str());
    // Queued, so the handler hides or reactivates the panel after the event that raised the signal
    // is done.
    connect(m_panel.get(), &PickerPanel::lostKey, this, &PickerController::panelLostKey,
            Qt::QueuedConnection);
    m_outsideClicks = std::make_unique<OutsideClicks>(*m_panel);
    connect(m_outsideClicks.get(), &OutsideClicks::clickedOutside, this, &PickerController::clickedOutside);
}

// A press in another window of this program can arrive from both OutsideClicks and eventFilter
// with the same time. Without the comparison, the first report would close this picker and the
// second would close the queued one that replaced it.
void PickerController::clickedOutside(quint64 time, bool intoOwnWindow) {
    if (!m_panel || m_lastOutsideClick == time) return;
    m_lastOutsideClick = time;
    dismiss("click outside", !intoOwnWindow);
}

// Must run after the view is laid out, because it reads the panel's size and the first entry's
// frame.
void PickerController::place(const IncomingLink& link) {
    Workspace& workspace = m_services.workspace;
    PanelPlacement::Request request;
    request.position = m_services.store.config().appearance.position;
    request.pointer = workspace.pointerLocation();
    request.screens = workspace.screens();
    request.mainScreen = 0;
    request.size = {static_cast<double>(m_panel->width()), static_cast<double>(m_panel->height())};
    if (const auto& frame = m_model->firstEntryFrame())
        request.firstEntry = Rect{frame->x(), frame->y(), frame->width(), frame->height()};
    if (request.position == PickerPosition::window && link.source.pid)
        request.sourceWindow = workspace.frontWindowFrame(*link.source.pid);
    const auto origin = PanelPlacement::origin(request);
    if (!origin) return; // Nothing to measure against: the window system decides.
    const Point topLeft =
        workspace.windowPosition(Rect{origin->x, origin->y, request.size.width, request.size.height});
    m_panel->move(static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)));
}

void PickerController::pick(const Entry& entry, const IncomingLink& link, bool newWindow) {
    if (!m_model) return;
    // The launch comes first, so the browser is not held up by the delay that keeps the status
    // text on screen.
    launch(link, entry, newWindow);
    const auto& host = m_model->rememberableHost();
    if (m_model->remember() && host) {
        if (!link.isTest) m_services.store.rememberRule(*host, entry.id);
        const std::string status = link.isTest
                                       ? "Opening in " + entry.fullName() + " \u00B7 test link, no rule saved"
                                       : "Opening in " + entry.fullName() + " \u00B7 rule saved for " + *host;
        m_model->setStatus(status, false);
        QPointer<PickerController> self(this);
        QPointer<PickerModel> shown(m_model.get());
        m_services.scheduler(rememberedCloseDelay, [self, shown] {
            // A picker closed or replaced in the meantime is left alone.
            if (self && shown && self->m_model.get() == shown.data()) self->dismiss("picked");
        });
        return;
    }
    dismiss("picked");
}

// The order matters: the event filter and connections go first, so hiding the panel cannot call
// back into panelLostKey, and m_panel and m_model are empty before show runs for the next request.
// Focus is not returned when another request follows.
void PickerController::dismiss(const char* reason, bool returnFocus) {
    if (!m_panel) return;
    qCInfo(pickerLog, "dismissed: %s", reason);
    const auto pid = m_sourcePID;
    qApp->removeEventFilter(this);
    // May be the sender of the click that closes the picker.
    if (m_outsideClicks) m_outsideClicks.release()->deleteLater();
    disconnect(m_panel.get(), nullptr, this, nullptr);
    m_panel->hide();
    // The model and panel may be on the call stack (a click, a key): delete them later.
    m_panel.release()->deleteLater();
    m_model.release()->deleteLater();
    m_link.reset();
    if (!m_queue.empty()) {
        const Request next = m_queue.front();
        m_queue.pop_front();
        show(next);
        return;
    }
    const std::string why = reason;
    // The reason is more than log text: after "picked" the browser takes over and after "settings"
    // the settings window does, so giving focus back to the source would cover them.
    if (why == "picked" || why == "settings" || !returnFocus) return;
    // If this program is no longer active, the user has already gone elsewhere and activating the
    // source would pull them back.
    if (m_services.isActive() && pid) m_services.workspace.activate(*pid);
}

// A double click on a link can open the picker with its first click and land the second on an
// entry. With an interval of 400 ms, a click 250 ms after showing is dropped and one at 400 ms
// counts.
bool PickerController::isStrayClick() const {
    const auto interval =
        std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    return m_services.now() - m_shownAt < interval;
}

void PickerController::panelLostKey() {
    if (!m_panel) return;
    const auto front = m_services.workspace.frontmostApplication();
    qCInfo(pickerLog, "lost key: active=%s, frontmost=%s", flag(m_services.isActive()),
           frontmostID().c_str());
    const auto ownPID = static_cast<std::int32_t>(QCoreApplication::applicationPid());
    // Closes the picker when an application other than this one and the one in front at showing
    // has come forward. If none was known at showing, any foreign one is enough. Otherwise, also
    // when no front application is known now, the panel takes the focus back below.
    if (front && (!m_frontmostAtShow || front->pid != *m_frontmostAtShow) && front->pid != ownPID) {
        dismiss("switched app");
        return;
    }
    m_panel->raise();
    m_panel->activateWindow();
}

std::string PickerController::frontmostID() const {
    const auto front = m_services.workspace.frontmostApplication();
    return front && !front->bundleID.empty() ? front->bundleID : "none";
}

bool PickerController::eventFilter(QObject* watched, QEvent* event) {
    if (!m_panel) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (widget && widget->window() == m_panel.get()) return handleKey(*static_cast<QKeyEvent*>(event));
        break;
    case QEvent::Paint:
        // Noted once the first frame has been drawn and handed to the window system, for timing.
        if (widget && widget->window() == m_panel.get() && !m_paintNoted && pickerLog().isDebugEnabled()) {
            m_paintNoted = true;
            // The URL is taken now, since m_link may belong to another request by the time the
            // timer fires.
            QTimer::singleShot(0, this, [url = m_link ? m_link->url : std::string()] {
                qCDebug(pickerLog, "painted: %s", url.c_str());
            });
        }
        break;
    case QEvent::MouseButtonPress: {
        // A click into another window of this application, on the window or any widget in it;
        // the event still goes on.
        auto* window = qobject_cast<QWindow*>(watched);
        if (!widget && !window) break;
        // Qt delivers a press to the window first and then to a widget, so one click may pass here
        // twice; clickedOutside drops the repeat by its timestamp.
        const bool inPanel = widget ? widget->window() == m_panel.get() : window == m_panel->windowHandle();
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!inPanel && (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton))
            clickedOutside(mouse->timestamp(), true);
        break;
    }
    default:
        break;
    }
    return false;
}

// Returns true when the key is used up, which keeps it from the filter field; a pass lets it go on
// as typing.
bool PickerController::handleKey(const QKeyEvent& event) {
    if (!m_model || !m_link) return false;
    const PickerAppearance& look = m_model->appearance();
    // At least one column is passed on, so a count of 0 or below becomes 1.
    const KeyAction action = keyActionFor(keyPressOf(event), look.layout,
                                          static_cast<int>(std::max<std::int64_t>(look.columns, 1)));
    using Kind = KeyAction::Kind;
    // A copy, because dismiss resets m_link while pick may still be using the link.
    const IncomingLink link = *m_link;
    switch (action.kind) {
    case Kind::pass:
        return false;
    case Kind::swallow:
        return true;
    case Kind::openSettings:
        dismiss("settings");
        if (m_onOpenSettings) m_onOpenSettings();
        return true;
    case Kind::copyLink:
        m_model->copyLink();
        return true;
    case Kind::toggleRemember:
        if (m_model->rememberableHost()) m_model->setRemember(!m_model->remember());
        return true;
    case Kind::pickNumber:
        if (const auto entry = m_model->entry(action.value)) pick(*entry, link, action.newWindow);
        return true;
    // Looks the selection up among the filtered entries, so an entry the filter hides is not
    // opened.
    case Kind::pickSelected: {
        const auto filtered = m_model->filteredEntries();
        const auto& selected = m_model->selectedID();
        const auto found =
            std::find_if(filtered.begin(), filtered.end(), [&](const Entry& e) { return selected == e.id; });
        if (found != filtered.end()) pick(*found, link, action.newWindow);
        return true;
    }
    case Kind::move:
        m_model->moveSelection(action.value);
        return true;
    case Kind::dismiss:
        dismiss("esc");
        return true;
    }
    return false;
}

} // namespace fw
