#pragma once

#include "core/intake/LinkPresenter.h"
#include "gui/picker/KeyActions.h"
#include "gui/picker/Scheduler.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;

namespace fw {

class Clipboard;
class ConfigStore;
class Launcher;
class OutsideClicks;
class PickerModel;
class PickerPanel;
class Workspace;

// Owns the floating picker: shows one picker at a time (later links wait in a queue),
// answers the keyboard, closes on Escape, on a click elsewhere or when the user switches to
// another application, launches the chosen entry and records a remembered choice.
class PickerController final : public QObject, public LinkPresenter {
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    struct Services {
        ConfigStore& store;
        Launcher& launcher;
        Workspace& workspace;
        Clipboard& clipboard;
        Scheduler scheduler = timerScheduler();
        Clock now = [] { return std::chrono::steady_clock::now(); };
        // Whether this application owns the active window.
        std::function<bool()> isActive = {};
        // Whether Shift is held right now (for clicks).
        std::function<bool()> shiftHeld = {};
        // Whether the desktop asks for dark colours, for the `system` theme; the settings
        // preview asks the same source.
        std::function<bool()> systemIsDark = {};
    };

    PickerController(Services services, std::function<void()> onOpenSettings, QObject* parent = nullptr);
    ~PickerController() override;

    void present(const IncomingLink& link, const std::optional<std::string>& preselectedID,
                 const std::optional<std::string>& message) override;
    void open(const IncomingLink& link, const Entry& entry, bool newWindow) override;

    bool isShowing() const { return m_panel != nullptr; }
    PickerPanel* panel() const { return m_panel.get(); }
    PickerModel* model() const { return m_model.get(); }
    std::size_t queued() const { return m_queue.size(); }

    static constexpr std::chrono::milliseconds rememberedCloseDelay{800};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Request {
        IncomingLink link;
        std::optional<std::string> preselectedID;
        std::optional<std::string> message;
    };

    void show(const Request& request);
    void pick(const Entry& entry, const IncomingLink& link, bool newWindow);
    void dismiss(const char* reason, bool returnFocus = true);
    bool handleKey(const QKeyEvent& event);
    bool isStrayClick() const;
    void panelLostKey();
    // A press outside the panel; the same press reported twice (by the window system and the
    // toolkit, or to a widget and its parents) closes one picker only.
    // A press into another window of this application leaves the focus there.
    void clickedOutside(quint64 time, bool intoOwnWindow);
    void place(const IncomingLink& link);
    void launch(const IncomingLink& link, const Entry& entry, bool newWindow);
    std::string frontmostID() const;

    Services m_services;
    std::function<void()> m_onOpenSettings;
    std::unique_ptr<PickerPanel> m_panel;
    std::unique_ptr<PickerModel> m_model;
    std::unique_ptr<OutsideClicks> m_outsideClicks;
    std::deque<Request> m_queue;
    std::optional<IncomingLink> m_link;
    std::optional<std::int32_t> m_sourcePID;
    std::optional<std::int32_t> m_frontmostAtShow;
    std::chrono::steady_clock::time_point m_shownAt{};
    std::optional<quint64> m_lastOutsideClick;
    bool m_paintNoted = false;
};

} // namespace fw
