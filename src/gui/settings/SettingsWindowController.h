#pragma once

#include "gui/settings/SettingsView.h"
#include "services/updater/UpdateCheck.h"

#include <QPointer>
#include <QWidget>

class QSettings;

namespace fw {

class FocusRing;

// The settings window itself: closing hides it (its widgets are never destroyed, and it never quits the
// program). Its frame is saved whenever it moves or changes size, so quitting or logging out
// with the window open keeps it.
class SettingsWindow : public QWidget {
    Q_OBJECT

public:
    SettingsWindow(const SettingsServices& services, QSettings& settings);

    SettingsView* view() const { return view_; }
    FocusRing* focusRing() const { return focusRing_; }
    void saveFrame();
    // Moves and shrinks the window, frame included, onto a screen when it lies partly off every
    // screen. Until the window manager has framed the window, its frame is only a guess; the
    // first frame it reports is checked again.
    void keepOnScreen();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool framePending_ = true;
    QSettings& settings_;
    SettingsView* view_;
    FocusRing* focusRing_;
};

// Creates the settings window on the first show() and keeps it for the rest of the run. Every
// show() rescans the browsers (unless the caller has just done so) and refreshes the
// default-browser and login-item status first.
class SettingsWindowController : public QObject {
    Q_OBJECT

public:
    static constexpr const char* frameKey = "Settings";
    static constexpr QSize firstSize{1120, 800};
    static constexpr QSize minimumSize{980, 600};

    // `settings` keeps the window's frame; it outlives the controller.
    SettingsWindowController(SettingsServices services, QSettings& settings, QObject* parent = nullptr);
    ~SettingsWindowController() override;

    // Shows the window restored (not minimized), raised and focused.
    void show(bool rescanBrowsers = true);
    // Ctrl+Q; the application sets it to quit.
    std::function<void()> onQuit = [] {};
    // Opens an address in the default browser (the update dialog's links).
    std::function<void(const QUrl&)> openUrl = [](const QUrl&) {};
    QString currentVersion;

    SettingsWindow* window() const { return window_; }
    // Shows the answer to a check for updates, over the window when it is open.
    void presentUpdate(const UpdateCheck& check);

private:
    void create();

    SettingsServices services_;
    QSettings& settings_;
    QPointer<SettingsWindow> window_;
};

} // namespace fw
